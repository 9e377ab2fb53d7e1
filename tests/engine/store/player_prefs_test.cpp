/*
 * Exercises a preference store on real files: values must survive a reload with kind and bits
 * intact, changes must reach the disk in few writes, failed saves must keep the values and be
 * retried, and damaged files must be kept aside. Most tests run in their own directory and check
 * the result by opening a second store on the same file, which sees only what was saved. Time is
 * passed in through `Tick`, so no test sleeps. Later tests cover the static facade, which forwards
 * to the store in use, and the choice of data directory from a flag and environment variables.
 */
#include "engine/store/player_prefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/store/data_directory.h"
#include "support/test_environment.h"

namespace {

namespace fs = std::filesystem;
using engine::DataDirectory;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PreferenceStore;

// Binary mode keeps every byte, so comparing results shows whether a file was touched. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The stream closes on return, so a store opened next sees all the
// bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh directory per test, removed afterwards.
class StoreTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name keep tests apart, and the process id below keeps parallel runs
        // apart. Parameterized names contain '/', which would otherwise split the name into nested
        // directories.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir_ = fs::path(testing::TempDir()) / ("prefs-" + std::to_string(getpid()) + "-" + name);
        // A directory left by an earlier process with the same id would bring old files into the
        // test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed cleanup cannot turn a
        // passing test into a failing one.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path File() const { return dir_ / PreferenceStore::kFileName; }
    // Path of the n-th file kept aside, such as "prefs.json.unreadable-1". Numbering starts at 1.
    fs::path Aside(int n) const {
        return dir_ /
               (std::string(PreferenceStore::kFileName) + ".unreadable-" + std::to_string(n));
    }
    // Sorted because directory iteration has no defined order and the tests compare the whole
    // list.
    std::vector<std::string> DirectoryNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// ---------------------------------------------------------------------------------------------
// Values and the file

using RoundTripTest = StoreTest;

TEST_F(RoundTripTest, EveryKindSurvivesANewStoreOnTheSameFile) {
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"Zero", 0},
        {"Negative", -1},
        {"Smallest", std::numeric_limits<std::int32_t>::min()},
        {"Largest", std::numeric_limits<std::int32_t>::max()},
    };
    // 7.038531e-26 goes wrong when the text is read through a double first.
    const std::vector<std::pair<std::string, float>> floats = {
        {"Tenth", 0.1f},
        {"Volume", 0.6f},
        {"Third", 1.0f / 3.0f},
        {"DoubleRounding", 7.038531e-26f},
        {"Max", std::numeric_limits<float>::max()},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"NegativeZero", -0.0f},
        {"Infinite", std::numeric_limits<float>::infinity()},
        {"NegativeInfinite", -std::numeric_limits<float>::infinity()},
    };
    // "Nul" passes its length explicitly, since building the string from the bare literal would
    // stop at the embedded zero byte and leave just "a".
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"Empty", ""},
        {"Name", "Капитан Экипажа"},
        {"Имя", "ключ тоже по-русски"},
        {"Escapes", "quote \" backslash \\ newline \n tab \t"},
        {"Emoji", "\xF0\x9F\x9A\x80 crew"},
        {"Nul", std::string("a\0b", 3)},
    };
    {
        // This store is gone before the next one opens, so the values checked below can come only
        // from the file.
        PreferenceStore store(File());
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : floats) store.SetFloat(key, value);
        for (const auto& [key, value] : strings) store.SetString(key, value);
        // Kept out of the table because a NaN has many bit patterns; the check below asks only
        // that it is still a NaN.
        store.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        store.SetBool("On", true);
        store.SetBool("Off", false);
        ASSERT_TRUE(store.Save());
    }

    LogCapture log;
    PreferenceStore store(File());
    EXPECT_TRUE(log.entries.empty());
    // The default 12345 is not among the stored values, so a lost key cannot pass by accident.
    for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt(key, 12345), value) << key;
    // Compared as bits because -0.0f == 0.0f, so an ordinary comparison would not notice a lost
    // sign.
    for (const auto& [key, value] : floats)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 12345.0f)),
                  std::bit_cast<std::uint32_t>(value))
            << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString(key, "?"), value) << key;
    EXPECT_TRUE(std::isnan(store.GetFloat("NaN")));
    EXPECT_TRUE(store.GetBool("On"));
    EXPECT_FALSE(store.GetBool("Off", true));

    // Another kind reads as the default; nothing converts.
    EXPECT_EQ(store.GetInt("Name", 7), 7);
    EXPECT_EQ(store.GetFloat("Largest", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Tenth", "none"), "none");
    // "Zero" is stored as an int. Converting it would give false, so getting true back shows the
    // default was used.
    EXPECT_TRUE(store.GetBool("Zero", true));
    EXPECT_EQ(store.GetInt("On", 7), 7);
    EXPECT_EQ(store.GetInt("Missing"), 0);
    EXPECT_EQ(store.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(store.GetString("Missing"), "");
    EXPECT_TRUE(store.HasKey("Name"));
    EXPECT_FALSE(store.HasKey("Missing"));
}

TEST_F(RoundTripTest, FileHoldsEachValueWithItsKindAndShortestFloatText) {
    PreferenceStore store(File());
    store.SetFloat("Volume", 0.6f);
    store.SetFloat("Tenth", 0.1f);
    store.SetInt("Balance", 250);
    store.SetString("Name", "Ада");
    ASSERT_TRUE(store.Save());

    auto doc = nlohmann::json::parse(ReadBytes(File()));
    const auto& values = doc.at("values");
    // Floats are stored as text, in the shortest form that reads back to the same float. Widened
    // to double first, 0.6f would print as 0.6000000238418579.
    EXPECT_EQ(values.at("Volume"), (nlohmann::json{{"kind", "float"}, {"value", "0.6"}}));
    EXPECT_EQ(values.at("Tenth"), (nlohmann::json{{"kind", "float"}, {"value", "0.1"}}));
    EXPECT_EQ(values.at("Balance"), (nlohmann::json{{"kind", "int"}, {"value", 250}}));
    EXPECT_EQ(values.at("Name"), (nlohmann::json{{"kind", "string"}, {"value", "Ада"}}));
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(RoundTripTest, ReplacingKindsAndDeletingReachTheFile) {
    {
        PreferenceStore store(File());
        store.SetInt("Skin", 3);
        // A key holds one value of one kind, so this replaces the int instead of standing beside
        // it.
        store.SetString("Skin", "Red");
        store.SetInt("Gone", 1);
        store.SetInt("Kept", 2);
        ASSERT_TRUE(store.Save());
        // The first save already put "Gone" in the file, so the deletion has to count as a change
        // for the second save to remove it.
        store.DeleteKey("Gone");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(File());
        EXPECT_EQ(store.GetString("Skin"), "Red");
        EXPECT_EQ(store.GetInt("Skin", -1), -1);
        EXPECT_FALSE(store.HasKey("Gone"));
        EXPECT_EQ(store.GetInt("Kept"), 2);
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("Skin"));
    EXPECT_FALSE(store.HasKey("Kept"));
}

TEST_F(RoundTripTest, TextThatIsNotUtf8IsKeptAsWhatTheFileCanHold) {
    LogCapture log;
    PreferenceStore store(File());
    // The literal is split because a hex escape takes in every hex digit that follows; "\xFFcd"
    // would be read as one oversized character.
    store.SetString("Name",
                    "ab\xFF"
                    "cd");
    store.SetInt("Key\xC0", 1);
    // The bytes EF BF BD are U+FFFD, the replacement character. The one bad byte becomes one such
    // character and the text around it stays.
    const std::string replaced =
        "ab\xEF\xBF\xBD"
        "cd";
    EXPECT_EQ(store.GetString("Name"), replaced);
    // Keys are repaired the same way as values, so the entry is found under its repaired name.
    // That makes two warnings: one for the value, one for the key.
    EXPECT_TRUE(store.HasKey("Key\xEF\xBF\xBD"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "not valid UTF-8"), 2);
    ASSERT_TRUE(store.Save());

    PreferenceStore reloaded(File());
    EXPECT_EQ(reloaded.GetString("Name"), replaced);
    EXPECT_EQ(reloaded.GetInt("Key\xEF\xBF\xBD"), 1);
}

// Without a file, saving succeeds and leaves no pending changes, yet the write count stays at zero
// even after ten seconds of ticks.
TEST(InMemoryStore, KeepsValuesAndNeverWrites) {
    PreferenceStore store;
    EXPECT_TRUE(store.InMemory());
    store.SetInt("Balance", 10);
    store.Tick(10.0);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("Balance"), 10);
    EXPECT_EQ(store.WriteCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// When changes reach the disk

class SaveTimingTest : public StoreTest {
protected:
    void SetUp() override {
        // The base class must run first, since `File()` is built from the directory it creates.
        StoreTest::SetUp();
        store_ = std::make_unique<PreferenceStore>(File());
    }
    // Reads through a separate store, so it shows what is on disk and not what `store_` holds in
    // memory. A result of -1 means no balance was saved.
    int StoredBalance() const { return PreferenceStore(File()).GetInt("Balance", -1); }

    std::unique_ptr<PreferenceStore> store_;
};

TEST_F(SaveTimingTest, ChangesInQuickSuccessionGiveOneWriteAfterTheDelay) {
    ASSERT_EQ(store_->CoalescingDelay(), 0.25);
    store_->SetInt("Balance", 1);
    store_->Tick(0.1);
    store_->SetInt("Balance", 2);
    store_->SetString("Name", "Ada");
    // Two ticks of 0.1 s make 0.2 s, still short of the 0.25 s delay, so nothing may be written
    // yet.
    store_->Tick(0.1);
    EXPECT_EQ(store_->WriteCount(), 0);
    EXPECT_FALSE(fs::exists(File()));

    store_->SetInt("Balance", 3);
    store_->Tick(0.1);  // the oldest change has now waited 0.3 s
    EXPECT_EQ(store_->WriteCount(), 1);
    EXPECT_EQ(StoredBalance(), 3);
    EXPECT_EQ(PreferenceStore(File()).GetString("Name"), "Ada");

    // Two more seconds without a change: the write above cleared the pending state, so the count
    // must stay at one.
    for (int i = 0; i < 20; ++i) store_->Tick(0.1);
    EXPECT_EQ(store_->WriteCount(), 1);
}

TEST_F(SaveTimingTest, SteadyChangesStillWriteOncePerDelay) {
    // Measured from the oldest unsaved change, so a change every frame cannot starve the save.
    // Frames of 1/16 s add up exactly: three seconds at a 0.25 s delay is twelve writes.
    for (int frame = 1; frame <= 48; ++frame) {
        // Four frames make 0.25 s, so the writes fall on frames 4, 8 and so on up to 48. The last
        // frame is itself a write, which is why the file ends at 48.
        store_->SetInt("Balance", frame);
        store_->Tick(0.0625);
    }
    EXPECT_EQ(store_->WriteCount(), 12);
    EXPECT_EQ(StoredBalance(), 48);
}

TEST_F(SaveTimingTest, ZeroDelayWritesOnEveryTickWithChanges) {
    store_->SetCoalescingDelay(0.0);
    store_->SetInt("Balance", 1);
    store_->SetInt("Balance", 2);
    // With no delay even a tick of zero length writes, and the two changes before it still share
    // one write. The following tick has nothing pending and adds none.
    store_->Tick(0.0);
    EXPECT_EQ(store_->WriteCount(), 1);
    store_->Tick(0.016);
    EXPECT_EQ(store_->WriteCount(), 1);
    store_->SetInt("Balance", 3);
    store_->Tick(0.016);
    EXPECT_EQ(store_->WriteCount(), 2);
    EXPECT_EQ(StoredBalance(), 3);
}

TEST_F(SaveTimingTest, NothingIsWrittenWhenNothingChanged) {
    EXPECT_TRUE(store_->Save());
    store_->Tick(5.0);
    EXPECT_EQ(store_->WriteCount(), 0);
    EXPECT_FALSE(fs::exists(File()));

    store_->SetInt("Balance", 4);
    // NaN never equals itself, so a plain comparison with the stored value would take the same NaN
    // set again for a change and cause another write.
    store_->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store_->Save());
    // Same values again, deleting what is absent, clearing twice: none of it is a change.
    store_->SetInt("Balance", 4);
    store_->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    store_->DeleteKey("Missing");
    EXPECT_FALSE(store_->HasUnsavedChanges());
    EXPECT_TRUE(store_->Save());
    store_->Tick(5.0);
    EXPECT_EQ(store_->WriteCount(), 1);

    // Clearing a store that holds values is a change and gives the second write; clearing the now
    // empty store is not, so the count stays at two.
    store_->DeleteAll();
    ASSERT_TRUE(store_->Flush());
    store_->DeleteAll();
    EXPECT_TRUE(store_->Flush());
    EXPECT_EQ(store_->WriteCount(), 2);
}

TEST_F(SaveTimingTest, SaveAndFlushWriteAtOnce) {
    store_->SetInt("Balance", 5);
    ASSERT_TRUE(store_->Save());
    EXPECT_EQ(StoredBalance(), 5);
    store_->SetInt("Balance", 6);
    ASSERT_TRUE(store_->Flush());
    EXPECT_EQ(StoredBalance(), 6);
    EXPECT_EQ(store_->WriteCount(), 2);
    // The temporary file used while saving must not remain after a successful save.
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"prefs.json"});
}

// ---------------------------------------------------------------------------------------------
// Failures while saving

TEST_F(StoreTest, SaveIntoAVanishedDirectoryFailsKeepsValuesAndRetries) {
    fs::path sub = dir_ / "sub";
    fs::create_directories(sub);
    PreferenceStore store(sub / PreferenceStore::kFileName);
    store.SetRetryDelay(1.0);
    std::vector<std::string> told;
    store.SetSaveFailureHandler(
        [&](const std::string& why, const std::string&) { told.push_back(why); });
    // Removed only after the store has opened, so that loading goes normally and just the saves
    // fail.
    fs::remove_all(sub);

    LogCapture log;
    store.SetInt("Balance", 42);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error, (sub / "prefs.json").string()), 1);
    // A failed save must lose nothing: the value stays readable and stays pending, which is what
    // lets a later tick retry it.
    EXPECT_EQ(store.GetInt("Balance"), 42);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.LastSaveFailed());
    ASSERT_EQ(told.size(), 1u);
    // The reason joins the step that failed with the system's own text for the error.
    EXPECT_EQ(told[0], "creating a file failed: No such file or directory");

    // Tick waits the retry delay rather than failing every frame.
    store.Tick(0.5);
    EXPECT_EQ(store.FailedSaveCount(), 1);
    // 0.5 s and 0.6 s make 1.1 s since the failure, past the 1 s retry delay, so this tick makes
    // the second attempt.
    store.Tick(0.6);
    EXPECT_EQ(store.FailedSaveCount(), 2);

    fs::create_directories(sub);
    // Another full retry delay has passed and the directory is back, so the pending value lands
    // without being set again. The recovery is logged as information.
    store.Tick(1.0);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_FALSE(store.LastSaveFailed());
    EXPECT_EQ(store.WriteCount(), 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "saved to"));
    EXPECT_EQ(PreferenceStore(sub / PreferenceStore::kFileName).GetInt("Balance"), 42);
    // The handler heard of the first failure only; neither the failed retry nor the recovery
    // called it again.
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(StoreTest, ASaveThatKeepsFailingIsLoggedOnceAMinuteAndToldOnce) {
    // A file where the directory should be: every save fails, as with a broken data directory.
    WriteBytes(dir_ / "sub", "a file");
    PreferenceStore store(dir_ / "sub" / PreferenceStore::kFileName);
    store.SetRetryDelay(1.0);
    int told = 0;
    std::string toldMessage;
    store.SetSaveFailureHandler([&](const std::string&, const std::string& message) {
        ++told;
        toldMessage = message;
    });

    LogCapture log;
    store.SetInt("Balance", 1);
    // Three minutes of 60 frames a second, with a change every frame.
    for (int frame = 0; frame < 3 * 60 * 60; ++frame) {
        // Changing the value each frame checks that fresh changes do not get round the retry delay
        // and cause an attempt per frame.
        store.SetInt("Balance", frame);
        store.Tick(1.0 / 60);
    }
    EXPECT_EQ(told, 1);
    EXPECT_NE(toldMessage.find((dir_ / "sub").string()), std::string::npos);
    // 180 seconds with a retry each second gives nearly 180 attempts. The bound is lower because a
    // retry waits for a whole frame and sums of 1/60 are not exact.
    EXPECT_GE(store.FailedSaveCount(), 170);
    int logged = log.Count(LogLevel::Error, "Could not save");
    // The first failure is logged at once and then about one a minute, so three minutes give three
    // entries, or four if the last falls just inside the end.
    EXPECT_GE(logged, 3);
    EXPECT_LE(logged, 4);
    EXPECT_TRUE(log.Has(LogLevel::Error, "more failed saves since the last report"));
    EXPECT_NE(store.LastSaveError().find("Could not save"), std::string::npos);

    // Mended: the next save lands, and a new breakage is told again.
    fs::remove(dir_ / "sub");
    fs::create_directories(dir_ / "sub");
    // An explicit save tries at once instead of waiting out the retry delay.
    EXPECT_TRUE(store.Save());
    fs::remove_all(dir_ / "sub");
    store.SetInt("Balance", -1);
    EXPECT_FALSE(store.Save());
    // The success in between ended the earlier run of failures, so this one is told and logged
    // straight away, even within the same minute.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not save"), logged + 1);
}

TEST_F(StoreTest, FullDiskLeavesTheOldFileAndTheNextSaveSucceeds) {
    // The temporary file pointed at /dev/full fails like a full disk, on write.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    PreferenceStore store(File());
    store.SetInt("Balance", 1);
    ASSERT_TRUE(store.Save());
    // Must match the name the store gives its temporary file, which ends in the id of the saving
    // process. Otherwise the link would not be in its way and the save would succeed.
    const fs::path temp = dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()));
    fs::create_symlink("/dev/full", temp);

    LogCapture log;
    store.SetInt("Balance", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not save"), 1);
    // Only the temporary file met the failure, so the file under the real name still holds the
    // earlier value.
    EXPECT_EQ(PreferenceStore(File()).GetInt("Balance"), 1);
    // `symlink_status` looks at the link itself. Following it would find /dev/full, which exists,
    // or report a link whose target is missing as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));

    // No new change is needed: the value 2 is still pending from the failed save.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(File()).GetInt("Balance"), 2);
}

// ---------------------------------------------------------------------------------------------
// Loading what is there

TEST_F(StoreTest, MissingFileIsAnEmptyStore) {
    // A missing file is the normal state on a first run, so it must neither be logged nor leave
    // the new store with changes to save.
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("Balance"));
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.SetAsidePath().empty());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(StoreTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    {
        PreferenceStore store(File());
        store.SetInt("Balance", 5);
        ASSERT_TRUE(store.Save());
    }
    // Left by an older build, by a process that is gone, and by one still saving (the parent of
    // this test runs on).
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    // `_exit` skips exit handlers and stream flushing, so the child does not repeat the test
    // program's own shutdown.
    if (gone == 0) ::_exit(0);
    // Until it is waited for, an ended child remains as a zombie and its id still counts as
    // existing.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string running = "prefs.json.tmp-" + std::to_string(::getppid());
    for (const std::string& name :
         {std::string("prefs.json.tmp"), "prefs.json.tmp-" + std::to_string(gone), running})
        WriteBytes(dir_ / name, "{\"version\": 1, \"values\": {\"Bala");

    LogCapture log;
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("Balance"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    // The files without an owner and with a dead owner are removed; the one whose process still
    // runs is left, as that process may be about to rename it.
    EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"prefs.json", running}));
}

// One whole-file fault. With `cutSaved` the test makes the bytes itself, since they depend on what
// the store writes.
struct UnreadableCase {
    const char* name;
    std::string bytes;  // "" with cutSaved: half of a real saved file
    bool cutSaved = false;
};

class UnreadableFileTest : public StoreTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsSetAsideReportedAndTheStoreStartsEmpty) {
    std::string bytes = GetParam().bytes;
    if (GetParam().cutSaved) {
        PreferenceStore store(File());
        store.SetInt("Balance", 1234);
        store.SetString("Name", "Навигатор");
        store.SetFloat("Volume", 0.6f);
        ASSERT_TRUE(store.Save());
        bytes = ReadBytes(File());
        // Half of the file ends before the closing braces, so it cannot parse as JSON.
        bytes.resize(bytes.size() / 2);
    }
    WriteBytes(File(), bytes);

    LogCapture log;
    PreferenceStore store(File());
    // The bytes must arrive unchanged under the new name, so that whatever the player had can
    // still be recovered by hand.
    EXPECT_EQ(store.SetAsidePath(), Aside(1));
    EXPECT_EQ(ReadBytes(Aside(1)), bytes);
    EXPECT_FALSE(fs::exists(File()));
    // The path of the set-aside file begins with that of the original, so both counts being one
    // means a single error entry reported the event.
    ASSERT_EQ(log.Count(LogLevel::Error, File().string()), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, Aside(1).string()), 1);
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(store.HasKey("Balance"));
    EXPECT_FALSE(store.HasKey("Name"));

    // Usable afterwards, and the set-aside file stays as it was.
    store.SetInt("Balance", 7);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(File()).GetInt("Balance"), 7);
    EXPECT_EQ(ReadBytes(Aside(1)), bytes);
}

// Start of a valid file up to the value of "A". Users append the entry and then two more closing
// braces, for "values" and for the document.
const char* const kValidHead = R"({"version": 1, "values": {"A": )";

// These faults make the whole file unreadable, including a version newer than 1 and a single
// invalid UTF-8 byte inside a string. "Garbage" gives its length because it starts with a zero
// byte.
INSTANTIATE_TEST_SUITE_P(
    Stores, UnreadableFileTest,
    testing::Values(UnreadableCase{"Truncated", "", true}, UnreadableCase{"Empty", ""},
                    UnreadableCase{"Garbage", std::string("\x00\xFF\x13 not a store", 16)},
                    UnreadableCase{"NotAnObject", "[1, 2, 3]"},
                    UnreadableCase{"NoValues", R"({"version": 1})"},
                    UnreadableCase{"NoVersion", R"({"values": {}})"},
                    UnreadableCase{"NewerVersion", R"({"version": 2, "values": {}})"},
                    UnreadableCase{"BadUtf8", std::string(kValidHead) +
                                                  "{\"kind\": \"string\", \"value\": \"\xFF\"}}}"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) {
        return std::string(info.param.name);
    });

// One entry that does not decode, beside a good one: the good one loads, the bad one alone is
// dropped, and the whole file is kept as it was.
struct BadEntryCase {
    const char* name;
    // Raw JSON text, placed unquoted as the value of key "A".
    const char* entry;
};

class BadEntryTest : public StoreTest, public testing::WithParamInterface<BadEntryCase> {};

TEST_P(BadEntryTest, IsDroppedAloneAndTheWholeFileIsKept) {
    // Good entries stand on both sides of the bad one, so the test also shows that loading goes on
    // past it.
    const std::string bytes = std::string(R"({"version": 1, "values": {"Balance": )") +
                              R"({"kind": "int", "value": 1234}, "A": )" + GetParam().entry +
                              R"(, "Name": {"kind": "string", "value": "Nova"}}})";
    WriteBytes(File(), bytes);

    LogCapture log;
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("Balance"), 1234);
    EXPECT_EQ(store.GetString("Name"), "Nova");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_EQ(store.DroppedEntryCount(), 1u);
    EXPECT_EQ(store.SetAsidePath(), Aside(1));
    EXPECT_EQ(ReadBytes(Aside(1)), bytes);
    // Unlike a wholly unreadable file, this one stays in place and the kept file is a copy,
    // because the rest of it still loads.
    EXPECT_EQ(ReadBytes(File()), bytes);
    ASSERT_EQ(log.Count(LogLevel::Error, "\"A\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, Aside(1).string()), 1);

    // The next save keeps the good entries; the copy stays as it was.
    store.SetInt("Balance", 1300);
    ASSERT_TRUE(store.Save());
    PreferenceStore again(File());
    EXPECT_EQ(again.GetInt("Balance"), 1300);
    EXPECT_EQ(again.GetString("Name"), "Nova");
    // The save rewrote the file without the dropped entry, so loading it again finds nothing to
    // report and makes no second copy.
    EXPECT_TRUE(again.SetAsidePath().empty());
    EXPECT_EQ(ReadBytes(Aside(1)), bytes);
}

// The numeric cases sit just outside what fits: 2147483648 is one above the largest 32-bit int,
// and 1e39 exceeds the float maximum of about 3.4e38 though a double could hold it.
INSTANTIATE_TEST_SUITE_P(
    Stores, BadEntryTest,
    testing::Values(BadEntryCase{"UnknownKind", R"({"kind": "vector", "value": [1]})"},
                    BadEntryCase{"NoKind", R"({"value": 3})"}, BadEntryCase{"BareValue", "3"},
                    BadEntryCase{"IntTooLarge", R"({"kind": "int", "value": 2147483648})"},
                    BadEntryCase{"IntAsText", R"({"kind": "int", "value": "zero"})"},
                    BadEntryCase{"FractionalInt", R"({"kind": "int", "value": 1.5})"},
                    BadEntryCase{"FloatText", R"({"kind": "float", "value": "fast"})"},
                    BadEntryCase{"FloatOverflow", R"({"kind": "float", "value": "1e39"})"},
                    BadEntryCase{"StringAsNumber", R"({"kind": "string", "value": 3})"},
                    BadEntryCase{"BoolAsNumber", R"({"kind": "bool", "value": 1})"}),
    [](const testing::TestParamInfo<BadEntryCase>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, EveryBadEntryIsNamedAndOneCopyKept) {
    WriteBytes(File(), R"({"version": 1, "values": {"A": {"kind": "colour"}, "B": 3,)"
                       R"( "C": {"kind": "int", "value": 3}}})");
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("C"), 3);
    // Two entries are dropped and each is named in the log, but the file is copied once, not once
    // per bad entry.
    EXPECT_EQ(store.DroppedEntryCount(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"B\""), 1);
    EXPECT_EQ(DirectoryNames(),
              (std::vector<std::string>{"prefs.json", "prefs.json.unreadable-1"}));
}

TEST_F(StoreTest, SecondUnreadableFileDoesNotOverwriteTheFirst) {
    WriteBytes(File(), "first broken file");
    PreferenceStore first(File());
    ASSERT_EQ(first.SetAsidePath(), Aside(1));

    WriteBytes(File(), "second broken file");
    LogCapture log;
    PreferenceStore second(File());
    // The name ending in 1 is taken, so the next number is used and the first file keeps its
    // bytes.
    EXPECT_EQ(second.SetAsidePath(), Aside(2));
    EXPECT_EQ(ReadBytes(Aside(1)), "first broken file");
    EXPECT_EQ(ReadBytes(Aside(2)), "second broken file");
    EXPECT_EQ(log.Count(LogLevel::Error, Aside(2).string()), 1);
}

// The store itself writes floats as text, but a bare JSON number is accepted too. 0.5 is exact in
// binary, so the comparison needs no tolerance.
TEST_F(StoreTest, HandEditedPlainNumberIsReadAsAFloat) {
    WriteBytes(File(), std::string(kValidHead) + R"({"kind": "float", "value": 0.5}}})");
    PreferenceStore store(File());
    EXPECT_TRUE(store.SetAsidePath().empty());
    EXPECT_EQ(store.GetFloat("A"), 0.5f);
}

// ---------------------------------------------------------------------------------------------
// The static facade

class PlayerPrefsTest : public StoreTest {
protected:
    // The memory store lives as long as the process, so values from one test would show in the
    // next. `Use(nullptr)` must come first, so that `DeleteAll` empties that store and not one a
    // test left in use.
    void SetUp() override {
        StoreTest::SetUp();
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::DeleteAll();
        StoreTest::TearDown();
    }
};

TEST_F(PlayerPrefsTest, WithNoStoreSetUsesTheProcessWideMemoryStore) {
    PreferenceStore& fallback = PlayerPrefs::Current();
    EXPECT_TRUE(fallback.InMemory());
    PlayerPrefs::SetInt("Balance", 3);
    PlayerPrefs::SetFloat("Volume", 0.6f);
    PlayerPrefs::SetString("Name", "Ада");
    EXPECT_TRUE(PlayerPrefs::Save());
    // Compares addresses: setting and saving must keep working on the same fallback object, not
    // make a new one.
    EXPECT_EQ(&PlayerPrefs::Current(), &fallback);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.6f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ада");
    EXPECT_EQ(PlayerPrefs::GetInt("Name", -5), -5);
    EXPECT_EQ(PlayerPrefs::GetString("Missing", "none"), "none");
    PlayerPrefs::DeleteKey("Balance");
    EXPECT_FALSE(PlayerPrefs::HasKey("Balance"));
}

TEST_F(PlayerPrefsTest, CallsReachTheStoreInUseAndFallBackWhenItGoes) {
    PlayerPrefs::SetInt("Balance", 1);  // lands in the memory store
    {
        PreferenceStore store(File());
        PlayerPrefs::Use(&store);
        EXPECT_EQ(&PlayerPrefs::Current(), &store);
        // Putting a store in use does not carry the memory store's values over, so the balance of
        // 1 set above is not visible here.
        EXPECT_FALSE(PlayerPrefs::HasKey("Balance"));
        PlayerPrefs::SetInt("Balance", 900);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(store.WriteCount(), 1);
    }
    // The destroyed store is no longer current; the memory store's values are untouched.
    EXPECT_TRUE(PlayerPrefs::Current().InMemory());
    EXPECT_EQ(PlayerPrefs::GetInt("Balance"), 1);
    EXPECT_EQ(PreferenceStore(File()).GetInt("Balance"), 900);
}

// ---------------------------------------------------------------------------------------------
// Where the data lives

class DataDirectoryTest : public StoreTest {
protected:
    // Saving and restoring pair up by position, so `saved_` must be filled in this order.
    static constexpr const char* kVariables[] = {"CREW_DATA_DIR", "XDG_DATA_HOME", "HOME"};

    void SetUp() override {
        StoreTest::SetUp();
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The optional keeps an unset variable apart from an empty one, so each is put back
            // exactly as it was. The text is copied because later changes to the environment may
            // invalidate the pointer.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) Restore(kVariables[i], saved_[i]);
        StoreTest::TearDown();
    }
    // Puts back a saved variable, and also sets up the cases below. `setenv` copies the text, so a
    // temporary string may be passed.
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::vector<std::optional<std::string>> saved_;
};

// Each place is unset (nullopt), empty, a path relative to the working directory ("./..."), or
// a folder under the test directory.
struct DirectoryCase {
    const char* name;
    // Listed from the strongest place to the weakest.
    std::optional<std::string> cli, env, xdg, home;
    std::string expected;  // under the test directory
};

class DataDirectoryPrecedenceTest : public DataDirectoryTest,
                                    public testing::WithParamInterface<DirectoryCase> {
protected:
    // Empty and "./" values pass through unchanged, since being empty or relative is what those
    // cases test. The rest become absolute paths under the test directory: "env" becomes
    // `dir_`/env.
    std::optional<std::string> Place(const std::optional<std::string>& value) const {
        if (!value || value->empty() || value->starts_with("./")) return value;
        return (dir_ / *value).string();
    }
};

TEST_P(DataDirectoryPrecedenceTest, PicksTheFirstSetPlaceAndCreatesIt) {
    const auto& c = GetParam();
    // All three variables are set or unset in each case, so the environment of the machine running
    // the test cannot decide the result.
    Restore("CREW_DATA_DIR", Place(c.env));
    Restore("XDG_DATA_HOME", Place(c.xdg));
    Restore("HOME", Place(c.home));

    // An absent flag is passed as an empty string, which `Resolve` takes as not given.
    fs::path resolved = DataDirectory::Resolve(Place(c.cli).value_or(""));
    EXPECT_EQ(resolved, dir_ / c.expected);
    EXPECT_TRUE(fs::is_directory(resolved));
}

// The flag and CREW_DATA_DIR are used as they are, while the two general places get a subfolder of
// their own. In the last two cases, empty values and a relative XDG_DATA_HOME are passed over, so
// HOME decides.
INSTANTIATE_TEST_SUITE_P(
    Places, DataDirectoryPrecedenceTest,
    testing::Values(
        DirectoryCase{"FlagFirst", "flag", "env", "xdg", "home", "flag"},
        DirectoryCase{"EnvironmentNext", std::nullopt, "env", "xdg", "home", "env"},
        DirectoryCase{"XdgNext", std::nullopt, std::nullopt, "xdg", "home", "xdg/crewgames"},
        DirectoryCase{"HomeLast", std::nullopt, std::nullopt, std::nullopt, "home",
                      "home/.local/share/crewgames"},
        DirectoryCase{"EmptyMeansUnset", "", "", "", "home", "home/.local/share/crewgames"},
        DirectoryCase{"RelativeXdgIsIgnored", std::nullopt, std::nullopt, "./xdg", "home",
                      "home/.local/share/crewgames"}),
    [](const testing::TestParamInfo<DirectoryCase>& info) { return std::string(info.param.name); });

TEST_F(DataDirectoryTest, RelativeFlagBecomesAbsolute) {
    // The working directory belongs to the whole process. It is put back before the checks, so
    // later tests and the removal of the directory do not run from inside it.
    fs::path before = fs::current_path();
    fs::current_path(dir_);
    fs::path resolved = DataDirectory::Resolve("nested/data");
    fs::current_path(before);
    EXPECT_EQ(resolved, dir_ / "nested" / "data");
    EXPECT_TRUE(fs::is_directory(dir_ / "nested" / "data"));
}

// Both spellings count, "--data-dir X" and "--data-dir=X", and the last one given wins: /tmp/a
// followed by /tmp/c yields /tmp/c.
TEST(DataDirectoryArgs, FindsTheLastDataDirFlag) {
    struct Row {
        std::vector<const char*> args;
        std::string expected;
    };
    // The last three rows must find nothing: a flag at the end without a value, a longer flag that
    // merely starts the same, and a match in the first argument, which is the program's name.
    const std::vector<Row> rows = {
        {{"app"}, ""},
        {{"app", "--data-dir", "/tmp/a"}, "/tmp/a"},
        {{"app", "--data-dir=/tmp/b", "--headless"}, "/tmp/b"},
        {{"app", "--data-dir=/tmp/a", "--data-dir", "/tmp/c"}, "/tmp/c"},
        {{"app", "--data-dir"}, ""},
        {{"app", "--data-directory=/tmp/d"}, ""},
        {{"--data-dir=/program/name/is/skipped"}, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(
            DataDirectory::OverrideFromArgs(static_cast<int>(row.args.size()), row.args.data()),
            row.expected)
            << row.args.size() << " args, last " << row.args.back();
    }
}

}  // namespace
