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
#include <string>

#include "support/pipe_report.h"

#include "engine/base/log.h"
#include "engine/store/player_prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

using testsupport::ReadReport;

// Child: keeps raising "Balance" from what the store holds, saving each value and reporting it
// through the pipe once `Save` has returned. Never returns.
[[noreturn]] void SaveForever(const fs::path& file, int reportFd) {
    PreferenceStore store(file);
    for (std::int32_t balance = store.GetInt("Balance") + 1;; ++balance) {
        store.SetInt("Balance", balance);
        if (!store.Save()) ::_exit(2);
        if (::write(reportFd, &balance, sizeof balance) != sizeof balance) ::_exit(3);
    }
}

class KilledSaveTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("prefs-kill-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(KilledSaveTest, StoreLoadsAValueTheChildSavedAfterEveryKill) {
    const fs::path file = dir_ / PreferenceStore::kFileName;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> furtherSaves(0, 60);
    std::int32_t previous = 0;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(file, fds[1]);
        }
        ::close(fds[1]);

        // The first report says the child loaded the last round's file and is saving.
        auto first = ReadReport(fds[0]);
        std::int32_t last = first.value_or(-1);
        bool reported = first.has_value();
        for (int more = furtherSaves(random); reported && more > 0; --more) {
            auto next = ReadReport(fds[0]);
            reported = next.has_value();
            if (reported) last = *next;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Reports written before the kill are still in the pipe.
        while (auto next = ReadReport(fds[0])) last = *next;
        ::close(fds[0]);

        ASSERT_TRUE(reported) << "the child stopped before the kill";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own, status " << status;
        EXPECT_EQ(first.value(), previous + 1) << "the child did not start from the saved value";

        LogCapture log;
        PreferenceStore store(file);
        EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
        EXPECT_TRUE(store.SetAsidePath().empty());
        // The last reported save is on disk; the one in progress at the kill may be too.
        std::int32_t balance = store.GetInt("Balance", -1);
        EXPECT_GE(balance, last);
        EXPECT_LE(balance, last + 1);
        EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
        previous = balance;
    }
}

}  // namespace
