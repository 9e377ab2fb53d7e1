/*
 * Kills the playing game again and again and checks after each kill that its saved data still
 * loads and is not behind. The child plays and reports a balance whenever it sees that a write has
 * landed. KillRepeatedly hands the first and last report to the parent's check, which opens the
 * file itself. The rounds share one directory, so each child goes on from what the one before it
 * left.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "support/kill_loop.h"
#include "support/test_environment.h"

#include "app/game_app.h"
#include "core/json/json.h"
#include "core/profile/user_data.h"
#include "core/profile/wallet.h"

namespace fs = std::filesystem;

namespace {

// Child: plays the real game headless and earns a coin every frame; the store writes behind the
// frames. Each time a write has landed it reports the balance that write held. Never returns.
[[noreturn]] void EarnForever(const fs::path& dir, int reportFd) {
    app::AppOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    app::GameApp game(options);
    std::string error;
    // The codes 2, 3 and 4 tell a failed start, frame and report apart.
    if (!game.Start(error)) ::_exit(2);
    int writes = game.store().WriteCount();
    std::int32_t pending = 0;
    for (;;) {
        core::Wallet::Add(1);
        pending = core::Wallet::GetValue();
        if (!game.Frame(game.HeadlessFrameTime(), error)) ::_exit(3);
        // Several writes within one frame still give a single report.
        if (game.store().WriteCount() != writes) {
            writes = game.store().WriteCount();
            if (!testsupport::Report(reportFd, pending)) ::_exit(4);
        }
    }
}

TEST(KilledGame, TheStoreIsAlwaysReadableAndHoldsARecentBalance) {
    testsupport::TestEnvironment env;
    fs::path dir = fs::temp_directory_path() / ("crewgames-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    testsupport::KillRepeatedly(
        12, 1227, 12, [&](int reportFd) { EarnForever(dir, reportFd); },
        [&](int, const testsupport::KilledChild& child) {
            ASSERT_TRUE(child.first.has_value()) << "the child never saved";

            engine::LogCapture log;
            engine::PreferenceStore store(dir / "prefs.json");
            EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
            auto profile = core::JSON::TryFrom<core::UserData>(store.GetString("UserData"));
            ASSERT_TRUE(profile.has_value());
            // The file may be ahead of the report: with 40 reported last, a write of 41 can land
            // just before the kill. Less than 40 would mean a landed write was lost.
            EXPECT_GE(profile->Money, child.last) << "the last write that landed is on disk";
        });
    fs::remove_all(dir);
}

}  // namespace
