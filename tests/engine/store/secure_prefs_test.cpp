/*
 * Drives a signed preference store through real files: values are saved, the file is reopened with
 * the same key, with a different key or after hand edits, and the tests check what is still
 * readable. A table of typed entries feeds the round trip, with one helper writing each entry and
 * another reading it back. The tests also pin down when rejected entries are logged, when an
 * edited file is kept aside, and that the plain and signed facades do not share values.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/store/player_prefs.h"
#include "support/test_environment.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PreferenceStore;
using engine::SecurePrefs;

constexpr const char* kKey = "a signing key for tests";

// Binary mode keeps the bytes exact for the comparisons below. A file that cannot be opened reads
// as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream closes on return, so a store opened afterwards sees the new
// bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SignedStoreTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests running in parallel out of each other's files.
        // Clearing the directory first removes leftovers from an earlier process that had the same
        // id.
        dir_ = fs::path(testing::TempDir()) /
               ("signed-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error_code overload reports a failed cleanup through ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path File() const { return dir_ / SecurePrefs::kFileName; }
    fs::path Tampered(int n) const {
        return dir_ / (std::string(SecurePrefs::kFileName) + ".tampered-" + std::to_string(n));
    }

    fs::path dir_;
};

using Stored = std::variant<std::int32_t, float, bool, std::string>;
// The alternative held by the variant decides which setter and getter are used, so entries are
// built with the exact type.
struct Entry {
    std::string key;
    Stored value;
};

// The values sit at the edges of each kind: the lowest int32, a float with no exact binary form,
// the smallest subnormal, text with quotes and non-ASCII letters, and an empty string that must
// still count as present.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"Level", std::int32_t{29}},
        {"Smallest", std::numeric_limits<std::int32_t>::min()},
        {"Volume", 0.6f},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"isSoundOn", true},
        {"canVibrate", false},
        {"dataCreatePlayerObscured", std::string(R"({"numberAds":0,"name":"Экипаж"})")},
        {"Empty", std::string()},
    };
    return entries;
}

void Put(PreferenceStore& store, const Entry& e) {
    // decay_t strips the const and the reference from the type of v. Without it no is_same test
    // would match and each kind would fall through to SetString.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>)
                store.SetInt(e.key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.SetFloat(e.key, v);
            else if constexpr (std::is_same_v<T, bool>)
                store.SetBool(e.key, v);
            else
                store.SetString(e.key, v);
        },
        e.value);
}

// True when the store holds exactly the entry's value, of its kind.
bool Holds(const PreferenceStore& store, const Entry& e) {
    if (!store.HasKey(e.key)) return false;
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Each fallback differs from the expected value, so a getter that falls back cannot
            // pass. For 29 the fallback is 29 ^ 1 = 28.
            if constexpr (std::is_same_v<T, std::int32_t>)
                return store.GetInt(e.key, v ^ 1) == v;
            else if constexpr (std::is_same_v<T, float>)
                return std::bit_cast<std::uint32_t>(store.GetFloat(e.key, -1)) ==
                       std::bit_cast<std::uint32_t>(v);
            else if constexpr (std::is_same_v<T, bool>)
                return store.GetBool(e.key, !v) == v;
            else
                return store.GetString(e.key, "?") == v;
        },
        e.value);
}

TEST_F(SignedStoreTest, EveryKindRoundTripsSignedAndAnotherKeyReadsNothing) {
    {
        PreferenceStore store(File(), kKey);
        EXPECT_TRUE(store.IsSigned());
        for (const Entry& e : Entries()) Put(store, e);
        ASSERT_TRUE(store.Save());
    }
    auto file = nlohmann::json::parse(ReadBytes(File()));
    for (const auto& [key, entry] : file.at("values").items())
        EXPECT_EQ(entry.at("sig").get<std::string>().size(), 64u) << key;
    EXPECT_EQ(file.at("values").at("isSoundOn").at("value"), true);

    {
        // The capture starts before the store is built because signatures are checked, and
        // failures logged, while opening.
        LogCapture log;
        PreferenceStore store(File(), kKey);
        EXPECT_TRUE(log.entries.empty());
        EXPECT_TRUE(store.RejectedKeys().empty());
        for (const Entry& e : Entries()) EXPECT_TRUE(Holds(store, e)) << e.key;
        // A bool is a kind of its own.
        EXPECT_EQ(store.GetInt("isSoundOn", 7), 7);
        // Level holds 29, which would convert to true, so false shows that the getter fell back to
        // its default.
        EXPECT_FALSE(store.GetBool("Level"));
    }
    {
        LogCapture log;
        PreferenceStore store(File(), "another key");
        // All eight entries are rejected, yet they share a single log message.
        EXPECT_EQ(store.RejectedKeys().size(), Entries().size());
        for (const Entry& e : Entries()) EXPECT_FALSE(store.HasKey(e.key)) << e.key;
        EXPECT_EQ(log.Count(LogLevel::Error, "failed the signature check"), 1);
    }
}

TEST_F(SignedStoreTest, AHandEditedValueReadsAsMissingIsReportedOnceAndKeptAsideBySave) {
    {
        PreferenceStore store(File(), kKey);
        store.SetInt("Level", 3);
        store.SetInt("Rewind", 5);
        store.SetBool("isSoundOn", false);
        store.SetString("Note", "kept");
        ASSERT_TRUE(store.Save());
    }
    // A player raises the level, turns the sound on and moves a signature to another key.
    auto doc = nlohmann::json::parse(ReadBytes(File()));
    auto& values = doc.at("values");
    values.at("Level").at("value") = 99;
    values.at("isSoundOn").at("value") = true;
    // Gold receives Note's value together with its signature. Only the key differs, so its
    // rejection shows that a signature is bound to its key.
    values["Gold"] = values.at("Note");
    values.at("Gold").at("value") = "kept";
    values.at("Rewind").erase("sig");
    // The exact text is kept so that the file set aside can later be compared byte for byte.
    const std::string edited = doc.dump(2);
    WriteBytes(File(), edited);

    LogCapture log;
    PreferenceStore store(File(), kKey);
    // The keys are expected in byte order, which puts capitals before isSoundOn. Note was not
    // touched and is absent.
    EXPECT_EQ(store.RejectedKeys(),
              (std::vector<std::string>{"Gold", "Level", "Rewind", "isSoundOn"}));
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(store.GetInt("Level"), 0) << "the default, as for a missing key";
    EXPECT_EQ(store.GetInt("Rewind", 5), 5);
    EXPECT_FALSE(store.GetBool("isSoundOn"));
    EXPECT_EQ(store.GetString("Note"), "kept");
    ASSERT_EQ(log.Count(LogLevel::Error, "failed the signature check"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Level\""), 1);
    EXPECT_TRUE(store.TamperedAsidePath().empty());
    EXPECT_EQ(ReadBytes(File()), edited) << "nothing is written before a save";

    // The first save after a rejection preserves the edited file before the new contents take its
    // place. The second save, with 5, must not create another copy.
    store.SetInt("Level", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.TamperedAsidePath(), Tampered(1));
    EXPECT_EQ(ReadBytes(Tampered(1)), edited);
    store.SetInt("Level", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(Tampered(2))) << "kept once";
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 1) << "reported once";

    // Clearing drops the earlier report, so the check covers only the reopening. The saved file no
    // longer carries the rejected Gold entry and opens without complaint.
    log.Clear();
    PreferenceStore again(File(), kKey);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(again.GetInt("Level"), 5);
    EXPECT_FALSE(again.HasKey("Gold"));

    // A second tampered file does not replace the first one kept.
    WriteBytes(File(), edited);
    {
        // This is a new store instance, so it keeps its own copy, and since number 1 is taken it
        // uses number 2.
        PreferenceStore third(File(), kKey);
        third.SetInt("Level", 6);
        ASSERT_TRUE(third.Save());
        EXPECT_EQ(third.TamperedAsidePath(), Tampered(2));
    }
    EXPECT_EQ(ReadBytes(Tampered(1)), edited);
    EXPECT_EQ(ReadBytes(Tampered(2)), edited);
}

TEST_F(SignedStoreTest, OneKeyInBothStoresStaysApart) {
    // Without stores of their own the two facades have separate memory stores.
    PlayerPrefs::SetInt("Level", 2);
    EXPECT_FALSE(SecurePrefs::HasKey("Level"));
    // Leaves no value behind in the memory store, which outlives this block of checks.
    PlayerPrefs::DeleteKey("Level");

    auto plain = PreferenceStore::OpenIn(dir_);
    auto secure = PreferenceStore::OpenSignedIn(dir_, SecurePrefs::kFileName, kKey);
    // The facades get raw pointers, while plain and secure remain the owners.
    PlayerPrefs::Use(plain.get());
    SecurePrefs::Use(secure.get());
    PlayerPrefs::SetInt("Level", 3);
    SecurePrefs::SetInt("Level", 7);
    SecurePrefs::SetBool("isSoundOn", true);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
    EXPECT_EQ(SecurePrefs::GetInt("Level"), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("isSoundOn"));
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(SecurePrefs::Save());

    auto prefs = nlohmann::json::parse(ReadBytes(dir_ / PreferenceStore::kFileName));
    // The single entry is Level, so isSoundOn did not leak into the plain file.
    EXPECT_EQ(prefs.at("values").size(), 1u);
    EXPECT_EQ(prefs.at("values").at("Level").at("value"), 3);
    EXPECT_FALSE(prefs.at("values").at("Level").contains("sig"));
    // A fresh store reads 7 from disk, which proves that the facade's save reached the signed
    // file.
    EXPECT_EQ(PreferenceStore(File(), kKey).GetInt("Level"), 7);

    // Destroys the store while the facade still uses it. The facade must then fall back without
    // landing on the plain store, hence the comparison of addresses.
    secure.reset();
    EXPECT_EQ(&SecurePrefs::Current() == &PlayerPrefs::Current(), false);
    EXPECT_FALSE(SecurePrefs::HasKey("Level")) << "back to its own memory store";
}

}  // namespace
