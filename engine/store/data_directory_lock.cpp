/*
 * Takes an exclusive `flock` on a directory in the constructor and keeps the descriptor open for
 * as long as the lock is wanted. The outcome is left in the state and the problem text.
 */
#include "engine/store/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

std::string ErrorText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

}  // namespace

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
    // `O_CLOEXEC` keeps started programs from inheriting the descriptor, which would hold the lock
    // beyond this object.
    fd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        problem_ = fmt::format("the data directory {} cannot be opened: {}", directory.string(),
                               ErrorText(errno));
        return;
    }
    int result;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    // Saved first, since `close` may overwrite `errno`.
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
        state_ = State::InUse;
        problem_ = fmt::format("the data directory {} is in use by another copy of the game",
                               directory.string());
    } else {
        problem_ = fmt::format("the data directory {} cannot be locked: {}", directory.string(),
                               ErrorText(err));
    }
}

DataDirectoryLock::~DataDirectoryLock() {
    // Closing the descriptor is what releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
