#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/service_slot.h"

namespace engine {

/// Preference values (32-bit ints, 32-bit floats, bools, UTF-8 strings) by key, kept in memory
/// and, for a store opened on a file, saved to that file as one JSON document.
///
/// Loading happens in the constructor. A missing file is an empty store. A file that cannot be
/// read as a store is moved aside to `<file>.unreadable-<n>` (n chosen so nothing is
/// overwritten), reported at error level with both paths, and the store starts empty; it is
/// never overwritten. A store whose entries do not all decode loads the entries that do: a copy
/// of the whole file is kept as `<file>.unreadable-<n>` and the bad entries are reported and
/// dropped alone (when no copy can be made, the file is moved aside whole before the first save
/// instead). A temporary file left by a save that was killed is removed.
///
/// Saving writes a temporary file beside the store file (named after the process, so two
/// processes never share one), syncs it, renames it over the old file and syncs the directory,
/// so a crash or kill at any moment leaves the old or the new complete file. Changes reach the
/// file on `Save`/`Flush`, or on the first `Tick` after the oldest unsaved change has waited the
/// coalescing delay. Nothing is written when nothing changed.
///
/// A failed save keeps the values in memory and is tried again. It is logged at error level at
/// most once per `kFailureLogInterval` real seconds (counted by `Tick`; the next entry tells how
/// many failures went unlogged meanwhile), and the save-failure handler hears of it once, when
/// saving starts to fail; a later success is logged at info level and re-arms the handler.
///
/// Changes not yet saved are lost when the store is destroyed: the application calls `Flush` on
/// pause and quit. Main thread only; nothing here locks.
///
/// Signed stores (made with a signing key) deter hand edits: every entry of the file carries an
/// HMAC-SHA256, under the key, of its key, kind and value. An entry whose signature is missing
/// or does not match reads as missing; the entries that failed are reported in one error at load
/// (`RejectedKeys` names them), and the file is kept as `<file>.tampered-<n>` before the first
/// save replaces it. The key lives in the program, so this keeps out casual edits only; it is no
/// secret and protects nothing from someone who reads the program.
///
/// The slot holds the store `PlayerPrefs` works on: the installed one, else a process-wide store
/// in memory. `SecurePrefs` has a current store of its own.
class PreferenceStore : public ServiceSlot<PreferenceStore, PreferenceStore> {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr double kDefaultCoalescingDelay = 0.25;
    static constexpr double kDefaultRetryDelay = 1.0;
    static constexpr double kFailureLogInterval = 60.0;

    /// Told `why` (the failing step with its system error, without paths) and `message` (the
    /// full log text, with paths) when saving starts to fail. Runs inside `Save` or `Tick`; it
    /// may read the store but must not change it or save it.
    using SaveFailureHandler =
        std::function<void(const std::string& why, const std::string& message)>;

    /// A store that lives only in memory: `Save` succeeds and writes nothing.
    PreferenceStore();
    /// A store kept in `file` (loaded now; see the class comment).
    explicit PreferenceStore(std::filesystem::path file);
    /// A signed store kept in `file`; an empty key signs with the empty key.
    PreferenceStore(std::filesystem::path file, std::string signingKey);
    /// A store kept in `directory / kFileName`.
    static std::unique_ptr<PreferenceStore> OpenIn(const std::filesystem::path& directory);
    /// A signed store kept in `directory / fileName`.
    static std::unique_ptr<PreferenceStore> OpenSignedIn(const std::filesystem::path& directory,
                                                         std::string_view fileName,
                                                         std::string signingKey);

    /// Stops being `PlayerPrefs::Current()` (the slot sees to it) or `SecurePrefs::Current()` if
    /// it was; does not save.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Setting a key replaces its value and kind. Setting the value it already holds is no
    /// change. Text that is not valid UTF-8 is kept with U+FFFD in place of the bad bytes (and a
    /// warning), so what is read back is what the file holds.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);

    /// A missing key, or one that holds another kind, reads as `defaultValue`.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes unsaved changes now. True when the file holds every value (or nothing needed
    /// writing, or the store is in memory); false after an I/O failure, which is logged.
    bool Save();
    /// The pause and quit hook; same as `Save`.
    bool Flush() { return Save(); }

    /// Called by the frame loop every frame with the real (unscaled) seconds since the last
    /// frame. Saves once the oldest unsaved change has waited the coalescing delay, so many
    /// changes in quick succession give one write. After a failed save the next attempt waits at
    /// least the retry delay, so a missing disk does not fill the log every frame.
    void Tick(double realSeconds);

    /// Real seconds a change waits before `Tick` saves it; 0 saves on every tick with changes.
    void SetCoalescingDelay(double seconds);
    double CoalescingDelay() const { return coalescingDelay_; }
    void SetRetryDelay(double seconds);
    double RetryDelay() const { return retryDelay_; }

    /// Replaces the handler (empty: none).
    void SetSaveFailureHandler(SaveFailureHandler handler) { onSaveFailure_ = std::move(handler); }
    /// True when the last attempt to write failed (the values in memory are not all on disk).
    bool LastSaveFailed() const { return lastSaveFailed_; }
    /// The log text of the last failure ("" when none has happened).
    const std::string& LastSaveError() const { return lastSaveError_; }
    /// Failed attempts to write since the store was made.
    int FailedSaveCount() const { return failedSaves_; }

    bool HasUnsavedChanges() const { return dirty_; }
    bool InMemory() const { return file_.empty(); }
    /// The store file ("" for a store in memory).
    const std::filesystem::path& FilePath() const { return file_; }
    /// Where an unreadable file was moved, or a file with bad entries copied, at load ("" when
    /// neither happened).
    const std::filesystem::path& SetAsidePath() const { return setAside_; }
    /// The entries left out at load because they did not decode (0 when the file was set aside
    /// whole).
    std::size_t DroppedEntryCount() const { return droppedEntries_; }
    /// Completed writes of the store file since the store was made.
    int WriteCount() const { return writeCount_; }

    bool IsSigned() const { return signed_; }
    /// Keys whose entries failed their signature at load, in file order.
    const std::vector<std::string>& RejectedKeys() const { return rejected_; }
    /// Where the file that held them was kept ("" until a save has kept it).
    const std::filesystem::path& TamperedAsidePath() const { return tamperedAside_; }

private:
    using Value = std::variant<std::int32_t, float, std::string, bool>;

    template <class T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);
    void MarkChanged();
    void Load();
    // Each returns what went wrong ("" on success), as {why, full message}.
    struct Failure {
        std::string why;
        std::string message;
    };
    std::optional<Failure> MoveAside(const std::string& reason);
    std::optional<Failure> KeepTamperedFile();
    std::optional<Failure> WriteFile();
    void MoveAsideAtLoad(const std::string& reason);
    void KeepCopyAtLoad(const std::string& text, const std::vector<std::string>& bad);
    void ReportFailure(const Failure& failure);

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::map<std::string, Value, std::less<>> values_;
    double coalescingDelay_ = kDefaultCoalescingDelay;
    double retryDelay_ = kDefaultRetryDelay;
    bool dirty_ = false;
    // Real seconds since the oldest unsaved change, or since the last failed attempt.
    double waited_ = 0.0;
    bool lastSaveFailed_ = false;
    std::string lastSaveError_;
    int failedSaves_ = 0;
    // Failures not logged since the last logged one, and the real seconds since that one.
    int unloggedFailures_ = 0;
    double sinceFailureLogged_ = 0.0;
    bool failureLogged_ = false;
    SaveFailureHandler onSaveFailure_;
    // An unreadable file that could not be moved aside blocks saving until it can be.
    bool blockedByUnreadable_ = false;
    std::string unreadableReason_;
    std::size_t droppedEntries_ = 0;
    int writeCount_ = 0;
    bool signed_ = false;
    std::string signingKey_;
    std::vector<std::string> rejected_;
    // A file with rejected entries waits to be kept aside by the next write.
    bool keepTampered_ = false;
    std::filesystem::path tamperedAside_;
};

/// The phone engine's preference calls, over the process's current store.
class PlayerPrefs {
public:
    /// Makes `store` current (nullptr: back to the process-wide in-memory store) and returns the
    /// one installed before. Destroying the store makes the in-memory store current again.
    static PreferenceStore* Use(PreferenceStore* store) { return PreferenceStore::Use(store); }
    /// The current store, never null.
    static PreferenceStore& Current() { return PreferenceStore::Current(); }

    static void SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Current().SetString(key, value);
    }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Current().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static bool Save() { return Current().Save(); }
};

/// The tamper-evident store's calls, shaped like `PlayerPrefs` and with bools besides, over a
/// store of its own: its keys never meet those of `PlayerPrefs` (the same key in both is two
/// values). The application makes a signed store current here.
class SecurePrefs {
public:
    static constexpr const char* kFileName = "secure_prefs.json";

    /// Makes `store` current (nullptr: back to a process-wide in-memory store of its own, apart
    /// from the one of `PlayerPrefs`) and returns the one current before (nullptr for the one in
    /// memory). Destroying the store makes the in-memory one current again.
    static PreferenceStore* Use(PreferenceStore* store);
    static PreferenceStore& Current();

    static void SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Current().SetString(key, value);
    }
    static void SetBool(std::string_view key, bool value) { Current().SetBool(key, value); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Current().GetString(key, defaultValue);
    }
    static bool GetBool(std::string_view key, bool defaultValue = false) {
        return Current().GetBool(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static bool Save() { return Current().Save(); }
};

}  // namespace engine
