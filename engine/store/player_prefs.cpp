/*
 * Holds typed preferences in memory and keeps them in one JSON file, with a signature beside each
 * entry when the store has a signing key. The constructors that take a file load it at once; the
 * setters go through `Put`, which marks the store dirty, and `Tick` counts real time until the
 * delay has passed and calls `Save`. `Save` writes a temporary file, syncs it and renames it over
 * the real one, and a failure leaves the store dirty so that a later `Tick` tries again. A file
 * that cannot be read as a whole is renamed aside, one with undecodable entries is copied, and one
 * with failed signatures is linked aside just before it is replaced. While an unreadable file
 * cannot be moved away, nothing is written over it.
 */
#include "engine/store/player_prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/service_slot_local.h"
#include "engine/store/signature.h"
#include "engine/store/temporary_file.h"

template class engine::ServiceSlot<engine::PreferenceStore, engine::PreferenceStore>;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Compared for equality at load, so after raising it, files with the old number count as
// unreadable and are set aside unless `ReadValues` learns to accept them.
constexpr int kFormatVersion = 1;
// A number from 1 follows the suffix: a file `p` becomes `p.unreadable-1`, or `p.unreadable-2`
// when the first name is taken.
constexpr const char* kSetAsideSuffix = ".unreadable-";
// The kind names are stored in the file and are part of the signed message. Renaming one makes
// existing entries of that kind unknown at load.
constexpr const char* kIntKind = "int";
constexpr const char* kFloatKind = "float";
constexpr const char* kStringKind = "string";
constexpr const char* kBoolKind = "bool";
constexpr const char* kSignatureMember = "sig";
constexpr const char* kTamperedSuffix = ".tampered-";

// Not owned. Null means that `SecurePrefs::Current` answers with the fallback store.
PreferenceStore* currentSecureStore = nullptr;

// Apart from the one the slot of `PlayerPrefs` makes, so the two never share a key. Made again
// when a test harness restores the slots.
std::unique_ptr<PreferenceStore>& SecureFallbackStore() {
    // Built at first use, so it does not depend on the order of static initialization. The pointer
    // is returned by reference so that `RestoreSecurePrefs` can replace the store.
    static std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>();
    return store;
}

// Destroys the old fallback store, so a reference to it obtained earlier from
// `SecurePrefs::Current` must not be used afterwards.
void RestoreSecurePrefs() {
    currentSecureStore = nullptr;
    SecureFallbackStore() = std::make_unique<PreferenceStore>();
}

// Initializing this constant is what runs the registration, before any test asks for a restore.
const bool secureRegistered = ServiceSlots::Register(&RestoreSecurePrefs);

std::string ErrorText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// `+=` appends plain text where `/` would add a separator: `a/b` with `.x` gives `a/b.x`, a
// sibling in the same directory.
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// A bare file name has an empty parent path, which `open` would refuse; `.` names the current
// directory instead.
fs::path DirectoryOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF), the same rule the JSON
// writer enforces, so everything accepted here can be saved.
bool IsValidUtf8(std::string_view text) {
    // Smallest code point that needs a sequence of each length, indexed by length; the first two
    // places are only filler. C0 80 decodes to 0, which is below 0x80, so it is refused as
    // overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t code;
        // The high bits of the lead byte give the length and its low bits start the code point.
        // For E2 82 AC the code goes 0x2, 0x82, 0x20AC as each following byte adds six bits.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            // Reached by a continuation byte without a lead, such as 0x80, and by lead bytes from
            // 0xF8 up.
            return false;
        }
        // Stops a sequence cut short at the end of the text before the loop below reads past it.
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The lead bytes F5 to F7 pass the mask test above and are caught only here: F5 80 80 80
        // decodes to 0x140000.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string CleanText(std::string_view text, std::string_view what) {
    if (IsValidUtf8(text)) return std::string(text);
    // The JSON writer replaces malformed bytes with U+FFFD, and parsing its output back gives the
    // cleaned text without the quotes and escapes.
    auto dumped = nlohmann::json(std::string(text))
                      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto cleaned = nlohmann::json::parse(dumped).get<std::string>();
    Log::Warning(
        fmt::format("Preference {} \"{}\" is not valid UTF-8; bad bytes replaced", what, cleaned));
    return cleaned;
}

std::string FloatText(float value) {
    // to_chars without a precision gives the shortest text that reads back to the same float.
    char buffer[48];
    // `to_chars` writes no terminating zero, so the length comes from `result.ptr`. Infinity and
    // NaN come out as words, which a JSON string can hold and a JSON number cannot.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// What a signature covers: the key, the kind and the value's text, each behind its length so no
// two entries give the same message.
std::string SignedMessage(std::string_view key, std::string_view kind, std::string_view value) {
    // Key `hp`, kind `int` and value 10 give `2:hp3:int2:10`. Changing this layout invalidates the
    // signatures in existing files.
    return fmt::format("{}:{}{}:{}{}:{}", key.size(), key, kind.size(), kind, value.size(), value);
}

// Saving and loading both sign this text of the decoded value, not the spelling in the file.
// Changing the white space of the JSON therefore leaves a signature valid, and both sides must go
// on using this function.
template <class Value>
std::string ValueText(const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<float>(&value)) return FloatText(*real);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    // Takes whatever is left to be a string and throws if it is not, so a new kind needs its own
    // branch above.
    return std::get<std::string>(value);
}

// A new kind must be added here as well as in `ValueText`, `ReadValues` and `WriteFile`; otherwise
// it would be labelled as a string.
template <class Value>
const char* KindName(const Value& value) {
    if (std::holds_alternative<std::int32_t>(value)) return kIntKind;
    if (std::holds_alternative<float>(value)) return kFloatKind;
    if (std::holds_alternative<bool>(value)) return kBoolKind;
    return kStringKind;
}

// Floats are kept as text: going through a JSON double would round twice and change a few
// values (7.038531e-26f is one).
bool ParseFloat(const nlohmann::json& value, float& out) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const char* end = text.data() + text.size();
        auto result = std::from_chars(text.data(), end, out);
        // The whole text has to be used up: `1.5x` parses as 1.5 but stops at the `x`, so it is
        // refused, as is a number outside the range of float.
        return result.ec == std::errc() && result.ptr == end;
    }
    // A hand-edited file may hold a plain number.
    if (value.is_number()) {
        double number = value.get<double>();
        // Written as a negated comparison so that NaN fails too. The check comes before the cast
        // because converting a double beyond the range of float is undefined; 1e39 is refused
        // here.
        if (!(std::abs(number) <= std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(number);
        return true;
    }
    return false;
}

bool ParseInt(const nlohmann::json& value, std::int32_t& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The library also reports unsigned numbers as integers, so this case has to come first; a
    // value above the signed 64-bit range would otherwise wrap in the second branch. 3000000000
    // exceeds 2147483647 and is refused.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) return false;
        out = static_cast<std::int32_t>(number);
        return true;
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax) return false;
        out = static_cast<std::int32_t>(number);
        return true;
    }
    // Numbers with a fraction or exponent are stored as floating point by the parser, so even 1.0
    // is not accepted as an int.
    return false;
}

// Returns 0 or an errno. It appends to `out`, which may hold part of the file when an error is
// returned.
int ReadAll(const fs::path& file, std::string& out) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // Saved first because `close` may overwrite `errno`.
            int err = errno;
            ::close(fd);
            return err;
        }
    }
    ::close(fd);
    return 0;
}

// One `write` may take fewer bytes than asked. If 4 of 10 bytes go out, the next call starts at
// offset 4 with 6 left.
int WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Makes the rename itself durable. Some file systems cannot sync a directory; that is no error.
int SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) err = errno;
    ::close(fd);
    return err;
}

// Moves `from` to `to` unless `to` exists. Returns 0, EEXIST or another errno.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL means that the file system does not support the flag, ENOSYS that the kernel lacks
    // the call. Other errors, EEXIST among them, are final answers.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse to replace; check first (only this thread names these files).
    struct stat info;
    // `lstat` does not follow links, so a symbolic link whose target is gone still counts as a
    // taken name.
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Fills `out` from the text of a store file. Returns what is wrong with the file as a whole (""
// when it can be read); an entry that does not decode is left out alone and described in `bad`.
// With a signing key, an entry whose signature is missing or wrong is left out and its key added
// to `rejected`.
template <class Map>
std::string ReadValues(const std::string& text, Map& out, const std::string* signingKey,
                       std::vector<std::string>& rejected, std::vector<std::string>& bad) {
    using Value = typename Map::mapped_type;
    // The last argument turns parse exceptions off; a malformed text yields a discarded value,
    // tested on the next line.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not JSON, or cut short";
    if (!doc.is_object()) return "not a JSON object";
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != kFormatVersion)
        return "unknown format version";
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return "no values in it";

    for (const auto& [key, entry] : values->items()) {
        // For an entry that is not an object both iterators become `end()`, so the test below
        // rejects it before either is dereferenced.
        auto kind = entry.is_object() ? entry.find("kind") : entry.end();
        auto value = entry.is_object() ? entry.find("value") : entry.end();
        if (kind == entry.end() || !kind->is_string() || value == entry.end()) {
            bad.push_back(fmt::format("entry \"{}\" has no kind and value", key));
            continue;
        }
        const auto& name = kind->template get_ref<const std::string&>();
        // Stays empty when the kind is known but the value does not fit it, which is reported once
        // after the branches.
        std::optional<Value> parsed;
        if (name == kIntKind) {
            std::int32_t number = 0;
            if (ParseInt(*value, number)) parsed.emplace(std::in_place_type<std::int32_t>, number);
        } else if (name == kFloatKind) {
            float number = 0.0f;
            if (ParseFloat(*value, number)) parsed.emplace(std::in_place_type<float>, number);
        } else if (name == kStringKind) {
            if (value->is_string())
                parsed.emplace(std::in_place_type<std::string>, value->template get<std::string>());
        } else if (name == kBoolKind) {
            if (value->is_boolean())
                parsed.emplace(std::in_place_type<bool>, value->template get<bool>());
        } else {
            bad.push_back(fmt::format("entry \"{}\" has the unknown kind \"{}\"", key, name));
            continue;
        }
        if (!parsed) {
            bad.push_back(fmt::format("entry \"{}\" holds no valid {}", key, name));
            continue;
        }
        if (signingKey) {
            // Computed after decoding, so an entry that does not decode lands in `bad` and not in
            // `rejected`. Key, kind and value are all covered: moving a signed value to another
            // key makes its signature fail.
            auto sig = entry.find(kSignatureMember);
            std::string expected =
                HmacSha256Hex(*signingKey, SignedMessage(key, name, ValueText(*parsed)));
            if (sig == entry.end() || !sig->is_string() ||
                !SameSignature(sig->template get_ref<const std::string&>(), expected)) {
                rejected.push_back(key);
                continue;
            }
        }
        out.insert_or_assign(key, std::move(*parsed));
    }
    return {};
}

// Makes `to` name the same file as `from` unless `to` exists; the original stays where it is.
// Returns 0, EEXIST or another errno.
int LinkNoReplace(const fs::path& from, const fs::path& to) {
    // A hard link gives the same data a second name. When `WriteFile` later renames a new file
    // over `from`, the old contents live on under `to`.
    if (::link(from.c_str(), to.c_str()) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    // These errors mean that a link cannot be made here; others, such as a full disk, are returned
    // to the caller.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV) return errno;
    // No hard links here: a copy does as well (only this thread names these files).
    std::error_code ec;
    if (fs::exists(to, ec)) return EEXIST;
    fs::copy_file(from, to, ec);
    return ec ? ec.value() : 0;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

// Constructing a store can change the disk, since `Load` removes stale temporary files and may
// move or copy the store file.
PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// The key has to be in place before the body runs, because `Load` checks the signatures with it.
PreferenceStore::PreferenceStore(std::filesystem::path file, std::string signingKey)
    : file_(std::move(file)), signed_(true), signingKey_(std::move(signingKey)) {
    Load();
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenIn(const std::filesystem::path& directory) {
    return std::make_unique<PreferenceStore>(directory / kFileName);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenSignedIn(
    const std::filesystem::path& directory, std::string_view fileName, std::string signingKey) {
    return std::make_unique<PreferenceStore>(directory / fileName, std::move(signingKey));
}

// Clears the pointer so that `SecurePrefs::Current` goes back to the fallback store instead of a
// destroyed one. Pending changes are not written here; call `Save` first to keep them.
PreferenceStore::~PreferenceStore() {
    if (currentSecureStore == this) currentSecureStore = nullptr;
}

// Null for a missing key and also for a key of another kind, so `GetInt` on a stored float returns
// the default. The pointer is good only until the entry is changed or erased.
template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void PreferenceStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(CleanText(key, "key"), std::move(value));
    } else {
        // The kinds are compared first, so `std::get<T>(value)` in the visitor cannot throw.
        // Replacing int 1 with float 1 counts as a change.
        bool same = it->second.index() == value.index() &&
                    std::visit(
                        [&](const auto& old) {
                            using T = std::decay_t<decltype(old)>;
                            const T& now = std::get<T>(value);
                            // Bitwise for floats: a NaN set again is no change, -0 after 0 is.
                            if constexpr (std::is_same_v<T, float>)
                                return std::bit_cast<std::uint32_t>(old) ==
                                       std::bit_cast<std::uint32_t>(now);
                            else
                                return old == now;
                        },
                        it->second);
        // Setting an equal value leaves the store as it was, so code that sets the same value each
        // frame causes no writes.
        if (same) return;
        it->second = std::move(value);
    }
    MarkChanged();
}

void PreferenceStore::MarkChanged() {
    // The wait runs from the first unsaved change, and later ones do not restart it. With a delay
    // of 2 seconds and a change each second, the save still comes after 2 seconds.
    if (dirty_) return;
    dirty_ = true;
    waited_ = 0.0;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, Value(std::in_place_type<std::int32_t>, value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, Value(std::in_place_type<float>, value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Cleaned before the comparison in `Put`, so setting the same malformed text twice is one
    // change.
    Put(key, Value(std::in_place_type<std::string>, CleanText(value, "text")));
}

void PreferenceStore::SetBool(std::string_view key, bool value) {
    Put(key, Value(std::in_place_type<bool>, value));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) const {
    const auto* value = Find<bool>(key);
    return value ? *value : defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting a missing key is no change and causes no write; `DeleteAll` treats an empty store
    // the same way.
    if (it == values_.end()) return;
    values_.erase(it);
    MarkChanged();
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    MarkChanged();
}

void PreferenceStore::SetCoalescingDelay(double seconds) {
    // NaN fails the comparison, so it becomes 0 like a negative delay. With 0, the next `Tick`
    // after a change saves.
    coalescingDelay_ = seconds > 0.0 ? seconds : 0.0;
}

void PreferenceStore::SetRetryDelay(double seconds) {
    retryDelay_ = seconds > 0.0 ? seconds : 0.0;
}

void PreferenceStore::Tick(double realSeconds) {
    // Counted even when nothing is waiting to be saved, because the interval between log entries
    // is measured in real time.
    if (realSeconds > 0.0) sinceFailureLogged_ += realSeconds;
    if (!dirty_) return;
    if (realSeconds > 0.0) waited_ += realSeconds;
    // After a failure the longer delay applies: 1 second of coalescing and 30 of retry give 30. A
    // shorter retry delay does not speed saving up.
    double wait = lastSaveFailed_ ? std::max(coalescingDelay_, retryDelay_) : coalescingDelay_;
    if (waited_ >= wait) Save();
}

bool PreferenceStore::Save() {
    if (!dirty_) return true;
    if (InMemory()) {
        // With no file to write there is nothing left to do; clearing the flag keeps `Tick` from
        // coming back here.
        dirty_ = false;
        return true;
    }
    std::optional<Failure> failure;
    // Has to come before `WriteFile`, whose rename would replace the unreadable file. If the move
    // fails, nothing is written.
    if (blockedByUnreadable_) failure = MoveAside(unreadableReason_);
    if (!failure) failure = WriteFile();
    // Reset on failure as well, so the next try waits the full delay instead of running at the
    // next `Tick`.
    waited_ = 0.0;
    if (failure) {
        ReportFailure(*failure);
        // `dirty_` is still set here, which is what makes `Tick` try again.
        return false;
    }
    if (lastSaveFailed_) Log::Info(fmt::format("Preferences saved to {} again", file_.string()));
    lastSaveFailed_ = false;
    // Lets the first failure of a later run be logged at once, however recent the last entry is.
    failureLogged_ = false;
    unloggedFailures_ = 0;
    dirty_ = false;
    ++writeCount_;
    return true;
}

void PreferenceStore::ReportFailure(const Failure& failure) {
    // Read before the flag is set below, so the callback runs once for a run of failures and again
    // only after a save has succeeded in between.
    bool first = !lastSaveFailed_;
    lastSaveFailed_ = true;
    lastSaveError_ = failure.message;
    ++failedSaves_;
    // A disk that stays broken must not fill the log: one entry a minute says it still is.
    if (!failureLogged_ || sinceFailureLogged_ >= kFailureLogInterval) {
        // With failures 30 seconds apart, the first is logged, the second only counted, and the
        // third logged a minute after the first with 1 more failed save mentioned.
        std::string message = failure.message;
        if (unloggedFailures_ > 0)
            message +=
                fmt::format(" ({} more failed saves since the last report)", unloggedFailures_);
        Log::Error(message);
        failureLogged_ = true;
        sinceFailureLogged_ = 0.0;
        unloggedFailures_ = 0;
    } else {
        ++unloggedFailures_;
    }
    if (first && onSaveFailure_) onSaveFailure_(failure.why, failure.message);
}

void PreferenceStore::Load() {
    // Done before the read, so leftovers of an interrupted save are cleared even when there is no
    // store file.
    RemoveStaleTemporaryFiles(file_);

    std::string text;
    if (int err = ReadAll(file_, text); err != 0) {
        // No file yet is the normal first start: the store stays empty and nothing is logged.
        // Other errors, such as a denied read, mean that a file may be there and has to be kept.
        if (err == ENOENT || err == ENOTDIR) return;
        MoveAsideAtLoad(ErrorText(err));
        return;
    }

    std::vector<std::string> bad;
    std::string problem =
        ReadValues(text, values_, signed_ ? &signingKey_ : nullptr, rejected_, bad);
    if (!problem.empty()) {
        // Cleared before the move because `MoveAside` looks at `values_` to decide whether to log
        // that the store started empty.
        values_.clear();
        rejected_.clear();
        MoveAsideAtLoad(problem);
        return;
    }
    // One file can have both undecodable and rejected entries; then a copy is made now and the
    // file itself is linked aside at the first write.
    if (!bad.empty()) KeepCopyAtLoad(text, bad);
    if (rejected_.empty()) return;
    // Only noted here. The file stays in place until `WriteFile` is about to replace it, so a
    // session that saves nothing leaves it alone.
    keepTampered_ = true;
    std::string keys;
    for (const auto& key : rejected_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    Log::Error(fmt::format(
        "Preferences file {}: {} {} failed the signature check and read as missing ({}); the file "
        "is kept aside before it is saved again",
        file_.string(), rejected_.size(), rejected_.size() == 1 ? "entry" : "entries", keys));
}

std::optional<PreferenceStore::Failure> PreferenceStore::KeepTamperedFile() {
    int err = 0;
    // Takes the first free number, so files kept by earlier runs are not replaced.
    for (int n = 1; n < std::numeric_limits<int>::max(); ++n) {
        fs::path aside = WithSuffix(file_, kTamperedSuffix + std::to_string(n));
        err = LinkNoReplace(file_, aside);
        if (err == EEXIST) continue;
        if (err == ENOENT) break;  // gone meanwhile: nothing to keep
        if (err != 0)
            return Failure{fmt::format("keeping the edited file aside failed: {}", ErrorText(err)),
                           fmt::format("Could not keep the preferences file {} aside as {}: {}",
                                       file_.string(), aside.string(), ErrorText(err))};
        tamperedAside_ = aside;
        Log::Info(fmt::format("Kept the preferences file {} with failed signatures as {}",
                              file_.string(), aside.string()));
        break;
    }
    // Cleared once the file is kept or gone, so a retry after a failed write does not keep it
    // twice. The failure return above leaves it set, and the next save tries again.
    keepTampered_ = false;
    return std::nullopt;
}

// Writes out the text already read, so the copy holds what was parsed even if the file has changed
// since.
void PreferenceStore::KeepCopyAtLoad(const std::string& text, const std::vector<std::string>& bad) {
    droppedEntries_ = bad.size();
    std::string reason = fmt::format("{}", fmt::join(bad, "; "));
    int err = 0;
    for (int n = 1; n < std::numeric_limits<int>::max(); ++n) {
        fs::path aside = WithSuffix(file_, kSetAsideSuffix + std::to_string(n));
        // O_EXCL makes checking the name and creating the file one step, and 0600 lets only the
        // owner read the copy.
        int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            err = errno;
            break;
        }
        err = WriteAll(fd, text);
        if (err == 0 && ::fsync(fd) != 0) err = errno;
        // `close` can report a write error that came late; it counts only when no earlier step
        // failed, so the first cause is the one logged.
        if (::close(fd) != 0 && err == 0) err = errno;
        if (err == 0) err = SyncDirectory(DirectoryOf(file_));
        // A partial copy is removed so that it cannot pass for the kept file. Another number is
        // not tried, since the cause is not the name.
        if (err != 0) {
            ::unlink(aside.c_str());
            break;
        }
        setAside_ = aside;
        Log::Error(fmt::format(
            "Preferences file {}: {}; kept a copy of the whole file as {} and loaded the rest",
            file_.string(), reason, aside.string()));
        return;
    }
    // Without a copy the file itself is the only one: the first save moves it aside whole.
    blockedByUnreadable_ = true;
    // Kept for `Save`, which hands it to `MoveAside` for the log.
    unreadableReason_ = reason;
    Log::Error(fmt::format(
        "Preferences file {}: {}; no copy could be kept ({}), so the rest is loaded and the file "
        "will be moved aside before anything is saved",
        file_.string(), reason, ErrorText(err)));
}

void PreferenceStore::MoveAsideAtLoad(const std::string& reason) {
    // A failure at load is logged but not counted as a failed save, and the callback does not run.
    // `MoveAside` has set the block, so `Save` tries the move again.
    if (auto failure = MoveAside(reason)) Log::Error(failure->message);
}

std::optional<PreferenceStore::Failure> PreferenceStore::MoveAside(const std::string& reason) {
    int err = 0;
    for (int n = 1; n < std::numeric_limits<int>::max(); ++n) {
        fs::path aside = WithSuffix(file_, kSetAsideSuffix + std::to_string(n));
        err = RenameNoReplace(file_, aside);
        if (err == EEXIST) continue;
        if (err != 0) break;
        setAside_ = aside;
        blockedByUnreadable_ = false;
        // When called from `Save` the store usually has values, and the note about starting empty
        // is left out.
        Log::Error(fmt::format("Preferences file {} could not be read ({}); kept it as {}{}",
                               file_.string(), reason, aside.string(),
                               values_.empty() ? " and started empty" : ""));
        return std::nullopt;
    }
    // Set again on each failure, so `Save` goes on refusing to write until a move succeeds.
    blockedByUnreadable_ = true;
    unreadableReason_ = reason;
    return Failure{
        fmt::format("an unreadable store could not be moved aside: {}", ErrorText(err)),
        fmt::format("Preferences file {} could not be read ({}) nor moved aside ({}); will not "
                    "save over it",
                    file_.string(), reason, ErrorText(err))};
}

// Writes the whole store each time. Returns nothing on success, or a failure with a short text
// without paths and a full one for the log.
std::optional<PreferenceStore::Failure> PreferenceStore::WriteFile() {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        nlohmann::ordered_json entry = {{"kind", KindName(value)}};
        if (const auto* number = std::get_if<std::int32_t>(&value))
            entry["value"] = *number;
        else if (const auto* real = std::get_if<float>(&value))
            entry["value"] = FloatText(*real);
        else if (const auto* flag = std::get_if<bool>(&value))
            entry["value"] = *flag;
        else
            entry["value"] = std::get<std::string>(value);
        // Must sign the same key, kind and text that `ReadValues` rebuilds, or the entry is
        // rejected at the next load.
        if (signed_)
            entry[kSignatureMember] =
                HmacSha256Hex(signingKey_, SignedMessage(key, KindName(value), ValueText(value)));
        values[key] = std::move(entry);
    }
    nlohmann::ordered_json doc = {{"version", kFormatVersion}, {"values", std::move(values)}};
    std::string text = doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';

    // The file whose entries failed their signatures is kept before it is replaced.
    if (keepTampered_)
        if (auto failure = KeepTamperedFile()) return failure;

    fs::path temp = TemporaryFileFor(file_);
    auto fail = [&](std::string_view step, std::string_view stepWithoutPath, int err) {
        return Failure{fmt::format("{} failed: {}", stepWithoutPath, ErrorText(err)),
                       fmt::format("Could not save preferences to {} ({} failed: {})",
                                   file_.string(), step, ErrorText(err))};
    };

    // O_TRUNC empties a leftover of the same name, so old bytes cannot remain behind a shorter
    // text.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("creating " + temp.string(), "creating a file", errno);
    int err = WriteAll(fd, text);
    std::string step = "writing " + temp.string(), shortStep = "writing";
    // The data has to reach the disk before the rename; after a crash the final name could
    // otherwise point to an empty or partial file.
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
        step = "syncing " + temp.string();
        shortStep = "syncing";
    }
    // Runs after a failed write too, so the descriptor is not leaked, while `err` keeps the
    // earlier cause.
    if (::close(fd) != 0 && err == 0) {
        err = errno;
        step = "closing " + temp.string();
        shortStep = "closing";
    }
    // The rename swaps the files in one step: a reader finds either the complete old file or the
    // complete new one.
    if (err == 0 && std::rename(temp.c_str(), file_.c_str()) != 0) {
        err = errno;
        step = "renaming " + temp.string();
        shortStep = "renaming";
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        return fail(step, shortStep, err);
    }
    // The new file is already in place here, but the rename might not survive a crash. This counts
    // as a failed save, and the same values are written again later.
    if (err = SyncDirectory(DirectoryOf(file_)); err != 0)
        return fail("syncing the directory " + DirectoryOf(file_).string(), "syncing", err);
    return std::nullopt;
}

// Returns the previous store, which may be null, so a caller can put it back. The store is not
// owned and must outlive its use here; passing null selects the fallback.
PreferenceStore* SecurePrefs::Use(PreferenceStore* store) {
    return std::exchange(currentSecureStore, store);
}

PreferenceStore& SecurePrefs::Current() {
    // The fallback has no file, so values set while no store is in use last only as long as that
    // object.
    return currentSecureStore ? *currentSecureStore : *SecureFallbackStore();
}

}  // namespace engine
