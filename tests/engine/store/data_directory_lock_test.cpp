/*
 * Checks that a data directory has one holder at a time and that the lock ends with its object.
 * The states are told apart on purpose: InUse means another holder exists, Unavailable that the
 * path cannot be locked at all, and both come with a text for the user.
 */
#include "engine/store/data_directory_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(DataDirectoryLock, HeldOncePerDirectoryAndFreedWithTheLock) {
    namespace fs = std::filesystem;
    // A directory per process, so parallel runs do not lock each other out.
    fs::path dir = fs::temp_directory_path() / ("crewgames-lock-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        engine::DataDirectoryLock first(dir);
        EXPECT_TRUE(first.held());
        // A second lock is refused even within the same process.
        engine::DataDirectoryLock second(dir);
        EXPECT_EQ(second.state(), engine::DataDirectoryLock::State::InUse);
        EXPECT_NE(second.problem().find(dir.string()), std::string::npos);
    }
    // Works only if the end of the block released the first lock. This temporary frees its own at
    // the end of the statement.
    EXPECT_TRUE(engine::DataDirectoryLock(dir).held());
    // A file is no directory: nothing to hold, and the caller runs on without saving.
    std::ofstream(dir / "file") << "x";
    engine::DataDirectoryLock onFile(dir / "file");
    EXPECT_EQ(onFile.state(), engine::DataDirectoryLock::State::Unavailable);
    EXPECT_NE(onFile.problem().find("Not a directory"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
