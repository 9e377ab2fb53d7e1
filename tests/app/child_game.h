#pragma once

// The real game run in a forked process, as a user would start a second copy: its exit status and
// what it wrote to standard error.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game_app.h"

namespace apptest {

struct ChildRun {
    int status = -1;  ///< the exit status, or -1 when the child did not exit normally
    std::string errors;
};

/// Runs `options` in a child process the way `main` does (start, run, final status); a start
/// that fails exits with 2 after its message, as `main` does.
inline ChildRun RunGameInChild(const app::AppOptions& options,
                               const std::filesystem::path& scratch) {
    const std::filesystem::path errFile = scratch / "child-stderr.txt";
    pid_t child = ::fork();
    if (child == 0) {
        int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(100);
        app::GameApp game(options);
        std::string error;
        if (!game.Start(error)) {
            std::fprintf(stderr, "crewgames: %s\n", error.c_str());
            std::fflush(stderr);
            ::_exit(2);
        }
        int status = game.Run();
        std::fflush(stderr);
        ::_exit(status);
    }
    ChildRun run;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return run;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    std::ifstream in(errFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(errFile);
    return run;
}

inline int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace apptest
