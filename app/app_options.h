#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asks of the game.
struct AppOptions {
    bool headless = false;
    double seconds = -1;  ///< stop after this much real time (< 0: run until quit)
    std::string dataDir;  ///< empty: the user's data directory
    std::optional<std::uint64_t> seed;
    bool log = false;
    bool debugLines = false;  ///< draw the physics debug view (vision rays) over the world
    bool mute = false;        ///< no sound for the whole run (also `CREW_MUTE`)
    std::string inputFile;
    std::string screenshotFile;
    double screenshotAfter = 0;  ///< seconds of real time before the screenshot
    bool help = false;
};

/// Parses the arguments after the program name; on a bad argument returns nothing and sets
/// `error` to a message for the user.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

const char* Usage();

/// Whether the run is silent: `--mute`, or `CREW_MUTE` (given as `muteVariable`, nullptr when
/// unset) set to anything but "" or "0".
bool MuteRequested(const AppOptions& options, const char* muteVariable);

}  // namespace app
