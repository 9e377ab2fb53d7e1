#pragma once

// Killing a child at a random moment of its work, again and again: for the tests that show a
// store survives a kill mid-save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "support/pipe_report.h"

namespace testsupport {

/// Writes one report for the parent; false when the parent is gone.
inline bool Report(int fd, std::int32_t value) {
    return ::write(fd, &value, sizeof value) == sizeof value;
}

/// What the parent saw of one killed child.
struct KilledChild {
    /// The child's first report; nullopt when it never reported.
    std::optional<std::int32_t> first;
    /// The last report, including those still in the pipe after the kill; -1 without any.
    std::int32_t last = -1;
    /// The first report and every further one waited for came before the kill.
    bool reportedBeforeKill = false;
    /// The child ended by the kill, not on its own.
    bool killed = false;
    int status = 0;
};

/// The loop: `rounds` times, forks a child that runs `child(reportFd)` (it must never return:
/// it works forever, reporting after each step that reached the disk), waits for its first
/// report and a random number (0 to `maxFurtherReports`, from `seed`) of further ones, kills it
/// with SIGKILL, reaps it, reads the reports left in the pipe, and calls `check(round, what)`.
/// A fatal failure inside `check` ends the loop. Call from a test body, where no other thread
/// runs: the child is a copy of the whole process.
inline void KillRepeatedly(int rounds, std::uint32_t seed, int maxFurtherReports,
                           const std::function<void(int reportFd)>& child,
                           const std::function<void(int round, const KilledChild&)>& check) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> furtherReports(0, maxFurtherReports);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            child(fds[1]);
            ::_exit(100);  // the child came back: the parent sees it ended on its own
        }
        ::close(fds[1]);

        KilledChild seen;
        seen.first = ReadReport(fds[0]);
        seen.last = seen.first.value_or(-1);
        seen.reportedBeforeKill = seen.first.has_value();
        for (int more = furtherReports(random); seen.reportedBeforeKill && more > 0; --more) {
            auto next = ReadReport(fds[0]);
            seen.reportedBeforeKill = next.has_value();
            if (next) seen.last = *next;
        }
        ::kill(pid, SIGKILL);
        ASSERT_EQ(::waitpid(pid, &seen.status, 0), pid);
        seen.killed = WIFSIGNALED(seen.status) && WTERMSIG(seen.status) == SIGKILL;
        // Reports written before the kill are still in the pipe.
        while (auto next = ReadReport(fds[0])) seen.last = *next;
        ::close(fds[0]);

        check(round, seen);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace testsupport
