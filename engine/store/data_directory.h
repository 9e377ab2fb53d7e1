#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Where the application keeps its files (the store of preferences among them).
class DataDirectory {
public:
    /// Command-line flag the application passes on to `Resolve`: `--data-dir DIR` or
    /// `--data-dir=DIR`.
    static constexpr const char* kFlag = "--data-dir";
    /// Environment variable that overrides the platform location.
    static constexpr const char* kEnvironmentVariable = "CREW_DATA_DIR";
    /// Folder made under the platform's data home.
    static constexpr const char* kFolderName = "crewgames";

    /// The data directory, first of: `cliOverride` (when not empty), `$CREW_DATA_DIR`,
    /// `$XDG_DATA_HOME/crewgames` (absolute values only, as the XDG rules say),
    /// `$HOME/.local/share/crewgames`, the user database's home, the working directory. Empty
    /// variables count as unset. The result is absolute. Creates the directory (and its
    /// parents); a failure is logged at error level and the path is still returned, so the
    /// store reports the problem when it tries to save. Reads the environment: call it from the
    /// main thread at start-up.
    static std::filesystem::path Resolve(const std::string& cliOverride);

    /// The value of the last `--data-dir` in `argv`, or "" when there is none. A flag with no
    /// value after it is ignored.
    static std::string OverrideFromArgs(int argc, const char* const* argv);
};

}  // namespace engine
