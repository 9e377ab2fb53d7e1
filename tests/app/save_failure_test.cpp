/*
 * Checks what the player is told, and how the process ends, when progress cannot be written or
 * read. Runs in a child process give an exit status and error output to count messages in, while
 * games started in the test process let it read the toast history. Each test has a scratch
 * directory named after the process id, whose "data" entry is a plain file, so the default options
 * point at a place where saving must fail.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "child_game.h"
#include "engine/platform/toast.h"
#include "engine/store/player_prefs.h"
#include "support/test_environment.h"

namespace fs = std::filesystem;

namespace {

using apptest::CountOf;
using apptest::RunGameInChild;

class SaveFailureTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        scratch_ = fs::temp_directory_path() / ("crewgames-nosave-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
        // A file where the data directory should be: nothing can be saved in it.
        std::ofstream(scratch_ / "data") << "not a directory";
    }
    void TearDown() override { fs::remove_all(scratch_); }
    // Tests that need a working directory replace dataDir in the returned options.
    app::AppOptions Options(double seconds, bool log) const {
        app::AppOptions options;
        options.headless = true;
        options.seconds = seconds;
        options.log = log;
        options.dataDir = (scratch_ / "data").string();
        return options;
    }
    fs::path scratch_;
};

TEST_F(SaveFailureTest, SaysSoOnceLogsAtMostOnceAMinuteAndEndsWithAFailure) {
    // Over two minutes and more the store retries every second.
    auto logged = RunGameInChild(Options(150, true), scratch_);
    EXPECT_EQ(logged.status, app::GameApp::kExitNotSaved) << logged.errors;
    EXPECT_EQ(CountOf(logged.errors, "crewgames: progress cannot be saved: "), 1) << logged.errors;
    // One log entry a minute over 150 seconds comes to about three, at 0, 60 and 120, so two to
    // four are accepted. An entry for every retry would give well over a hundred.
    int errors = CountOf(logged.errors, "[error] Could not save preferences");
    EXPECT_GE(errors, 2) << logged.errors;
    EXPECT_LE(errors, 4) << logged.errors;
    EXPECT_EQ(CountOf(logged.errors, "crewgames: the last save failed"), 1);

    // Without the log the player still hears of it, once.
    auto quiet = RunGameInChild(Options(150, false), scratch_);
    EXPECT_EQ(quiet.status, app::GameApp::kExitNotSaved);
    EXPECT_EQ(CountOf(quiet.errors, "crewgames: progress cannot be saved: "), 1) << quiet.errors;
    EXPECT_EQ(CountOf(quiet.errors, "Could not save preferences"), 1) << quiet.errors;
    // The notice counted above and one further line make up the two, so the retries add none of
    // their own.
    EXPECT_EQ(CountOf(quiet.errors, "crewgames: "), 2) << quiet.errors;
}

TEST_F(SaveFailureTest, TheWindowShowsItOnceAsAToast) {
    app::GameApp game(Options(10, false));
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    // The loop itself ends with 0 even though saving failed. FinalStatus, checked below, turns
    // that 0 into a failure.
    EXPECT_EQ(game.RunHeadless(), 0);
    auto history = engine::Toast::History();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0], "Progress cannot be saved: creating a file failed: Not a directory");
    EXPECT_NE(game.FinalStatus(0), 0);
}

TEST_F(SaveFailureTest, AWritableDirectoryEndsWell) {
    app::AppOptions options = Options(6, false);
    // This directory does not exist yet, so the run has to create it before it can save.
    options.dataDir = (scratch_ / "fine").string();
    auto run = RunGameInChild(options, scratch_);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(fs::exists(scratch_ / "fine" / "prefs.json"));
}

TEST_F(SaveFailureTest, AValueThatCannotBeReadIsSaidAndTheRestKept) {
    app::AppOptions options = Options(2, false);
    options.dataDir = (scratch_ / "old").string();
    fs::create_directories(options.dataDir);
    // "npa" claims to be an int but holds a word, so it cannot be read, while "Win" is well formed
    // and must survive.
    std::ofstream(scratch_ / "old" / "prefs.json")
        << R"({"version": 1, "values": {"npa": {"kind": "int", "value": "zero"},)"
        << R"( "Win": {"kind": "int", "value": 1}}})";
    auto run = RunGameInChild(options, scratch_);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(CountOf(run.errors,
                      "crewgames: 1 saved value could not be read; the file as it "
                      "was is kept as "),
              1)
        << run.errors;
    EXPECT_TRUE(fs::exists(scratch_ / "old" / "prefs.json.unreadable-1"));
    engine::PreferenceStore after(scratch_ / "old" / "prefs.json");
    EXPECT_EQ(after.GetInt("Win"), 1);

    // The window says it too.
    app::GameApp game(options);
    std::string error;
    // Written after the game object is made, so Start has to be what reads it. The earlier run
    // left a repaired file, and here the bare 3 lacks the kind and value pair, which makes it
    // unreadable again.
    std::ofstream(scratch_ / "old" / "prefs.json") << R"({"version": 1, "values": {"npa": 3}})";
    ASSERT_TRUE(game.Start(error)) << error;
    auto history = engine::Toast::History();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0], "Some saved progress could not be read; a copy of it is kept");
}

}  // namespace
