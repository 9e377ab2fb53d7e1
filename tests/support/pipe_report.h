#pragma once

// Reading what a forked child reports through a pipe, for the kill-at-random tests.

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

namespace testsupport {

/// One 32-bit value the child wrote; nullopt once the child's end is closed, or when nothing
/// comes for a minute (a stuck child fails the test instead of hanging it).
inline std::optional<std::int32_t> ReadReport(int fd) {
    constexpr int kPatienceMs = 60000;
    std::int32_t value = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        pollfd ready{fd, POLLIN, 0};
        int polled = ::poll(&ready, 1, kPatienceMs);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return std::nullopt;
        ssize_t n = ::read(fd, bytes + got, sizeof value - got);
        if (n == 0) return std::nullopt;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        got += static_cast<std::size_t>(n);
    }
    return value;
}

}  // namespace testsupport
