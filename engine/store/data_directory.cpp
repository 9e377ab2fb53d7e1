/*
 * Picks the directory for the application's files and makes sure it exists. `Choose` walks the
 * candidates in order of precedence and `Resolve` makes the winner absolute and creates it.
 * `OverrideFromArgs` extracts the command-line value that a caller can hand to `Resolve` as the
 * first candidate.
 */
#include "engine/store/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Unset and empty both come back as "", so callers need a single test.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// HOME can be missing under service managers; the user database still knows the home.
std::string HomeFromUserDatabase() {
    // `sysconf` gives -1 when the system states no size; 16384 bytes are used then.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is reported as success with a null `found`, so both must be checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] == '\0')
        return {};
    // `pw_dir` points into `buffer`, so it is copied into the returned string before the buffer
    // goes.
    return found->pw_dir;
}

fs::path Choose(const std::string& cliOverride) {
    if (!cliOverride.empty()) return cliOverride;
    if (auto env = EnvironmentValue(DataDirectory::kEnvironmentVariable); !env.empty()) return env;
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = EnvironmentValue("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        return fs::path(xdg) / DataDirectory::kFolderName;
    auto home = EnvironmentValue("HOME");
    if (home.empty()) home = HomeFromUserDatabase();
    if (!home.empty()) return fs::path(home) / ".local" / "share" / DataDirectory::kFolderName;
    Log::Warning("No home directory is known; keeping data in the working directory");
    return fs::path(DataDirectory::kFolderName);
}

}  // namespace

fs::path DataDirectory::Resolve(const std::string& cliOverride) {
    fs::path dir = Choose(cliOverride);
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    // Purely textual: `/home/a/../b` becomes `/home/b` without looking at symbolic links.
    if (!ec) dir = absolute.lexically_normal();
    fs::create_directories(dir, ec);
    if (ec)
        Log::Error(
            fmt::format("Could not create the data directory {}: {}", dir.string(), ec.message()));
    return dir;
}

std::string DataDirectory::OverrideFromArgs(int argc, const char* const* argv) {
    const std::string_view flag = kFlag;
    std::string result;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == flag) {
            // Stepping over the value keeps it from being read as a flag itself.
            if (i + 1 < argc) result = argv[++i];
        } else if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag &&
                   arg[flag.size()] == '=') {
            // Requiring `=` right after the flag keeps longer names such as `--data-directory`
            // from matching.
            result = std::string(arg.substr(flag.size() + 1));
        }
    }
    return result;
}

}  // namespace engine
