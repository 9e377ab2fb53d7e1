/*
 * Turns the command-line arguments into an AppOptions value, or into an error message for the
 * user. ParseOptions walks the arguments once from left to right and takes an option's value from
 * the argument after it; the two number parsers accept a value only when the whole text is a
 * number. Nothing here touches files or the environment: paths pass through as text, and
 * MuteRequested gets the variable's value from its caller.
 */
#include "app/app_options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {
namespace {

// from_chars stops at the first character that does not fit, so the pointer test is what refuses
// "5s". The finite test is needed because from_chars also reads "inf" and "nan".
bool ParseDouble(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// For an unsigned type from_chars takes no minus sign, so "-1" fails, and a number above the
// 64-bit range gives an error instead of wrapping.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

const char* Usage() {
    return "usage: crewgames [options]\n"
           "  --headless          run without a window (the same frame loop)\n"
           "  --seconds S         quit normally after S seconds of real time\n"
           "  --data-dir D        keep the profile and settings in D\n"
           "  --seed N            seed the random generator\n"
           "  --log               print the engine log and every scene load\n"
           "  --debug-lines       draw the physics debug view (the crew's vision rays)\n"
           "  --mute              no sound for the whole run (as CREW_MUTE=1 does)\n"
           "  --input FILE        replay time-stamped input from FILE\n"
           "  --screenshot FILE   render the frame at --after S seconds into a PNG, then quit\n"
           "  --after S           the moment of the screenshot in seconds of real time (default "
           "0)\n"
           "  --help              this text\n";
}

bool MuteRequested(const AppOptions& options, const char* muteVariable) {
    if (options.mute) return true;
    return muteVariable && *muteVariable && std::string_view(muteVariable) != "0";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value, so the loop's own step then passes it. The value is not
        // checked for dashes: "--data-dir --log" names a directory "--log".
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--debug-lines") {
            o.debugLines = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds" || a == "--after") {
            const std::string* v = value("a number of seconds");
            if (!v) return std::nullopt;
            double s = 0;
            // A negative number is refused because AppOptions uses it for "run until quit".
            if (!ParseDouble(*v, s) || s < 0) {
                error = a + ": '" + *v + "' is not a number of seconds";
                return std::nullopt;
            }
            (a == "--seconds" ? o.seconds : o.screenshotAfter) = s;
        } else if (a == "--data-dir") {
            const std::string* v = value("a directory");
            if (!v) return std::nullopt;
            // An empty `dataDir` stands for the user's own directory, so an explicit empty value
            // must not slip through as that.
            if (v->empty()) {
                error = "--data-dir: the directory is empty";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--seed") {
            const std::string* v = value("a whole number");
            if (!v) return std::nullopt;
            std::uint64_t seed = 0;
            if (!ParseSeed(*v, seed)) {
                error = "--seed: '" + *v + "' is not a whole number";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--input") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.inputFile = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.screenshotFile = *v;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
