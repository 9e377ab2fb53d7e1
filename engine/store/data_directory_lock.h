#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// One running game per data directory: an advisory lock (`flock`) on the directory itself, held
/// for the lock's lifetime and released by the system when the process ends however it ends.
/// Two copies of the game on one directory would each save over the other's progress.
///
/// The lock is per open directory, so a second lock on the same directory fails also within one
/// process. Taking it needs no write permission: a read-only directory can be locked (saving
/// there fails on its own, loudly). Main thread only.
class DataDirectoryLock {
public:
    enum class State {
        /// This lock holds the directory.
        Held,
        /// Another lock holds it (another copy of the game): the caller should refuse to run.
        InUse,
        /// The directory cannot be opened (missing, or not a directory): nothing is held and
        /// nothing can be saved there either.
        Unavailable,
    };

    /// Tries once, without waiting.
    explicit DataDirectoryLock(const std::filesystem::path& directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    /// What went wrong, with the directory's path ("" while held).
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string problem_;
};

}  // namespace engine
