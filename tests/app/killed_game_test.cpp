#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>

#include "support/pipe_report.h"

#include "app/game_app.h"
#include "core/json/json.h"
#include "core/profile/user_data.h"
#include "core/profile/wallet.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadReport;

// Child: plays the real game headless and earns a coin every frame; the store writes behind the
// frames. Each time a write has landed it reports the balance that write held. Never returns.
[[noreturn]] void EarnForever(const fs::path& dir, int reportFd) {
    app::AppOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    app::GameApp game(options);
    std::string error;
    if (!game.Start(error)) ::_exit(2);
    int writes = game.store().WriteCount();
    std::int32_t pending = 0;
    for (;;) {
        core::Wallet::Add(1);
        pending = core::Wallet::GetValue();
        if (!game.Frame(game.HeadlessFrameTime(), error)) ::_exit(3);
        if (game.store().WriteCount() != writes) {
            writes = game.store().WriteCount();
            if (::write(reportFd, &pending, sizeof pending) != sizeof pending) ::_exit(4);
        }
    }
}

TEST(KilledGame, TheStoreIsAlwaysReadableAndHoldsARecentBalance) {
    fs::path dir = fs::temp_directory_path() / ("crewgames-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 random(1227);
    std::uniform_int_distribution<int> furtherWrites(0, 12);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            EarnForever(dir, fds[1]);
        }
        ::close(fds[1]);
        auto first = ReadReport(fds[0]);
        std::int32_t last = first.value_or(-1);
        for (int more = furtherWrites(random); first && more > 0; --more)
            if (auto next = ReadReport(fds[0])) last = *next;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        while (auto next = ReadReport(fds[0])) last = *next;
        ::close(fds[0]);
        ASSERT_TRUE(first.has_value()) << "the child never saved";

        engine::LogCapture log;
        engine::PreferenceStore store(dir / "prefs.json");
        EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
        auto profile = core::JSON::TryFrom<core::UserData>(store.GetString("UserData"));
        ASSERT_TRUE(profile.has_value());
        EXPECT_GE(profile->Money, last) << "the last write that landed is on disk";
    }
    fs::remove_all(dir);
}

}  // namespace
