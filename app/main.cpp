/*
 * Parses the command line, then starts and runs the game; exits with 2 and a message on stderr
 * when either of the first two fails, 0 for help, else with Run's result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "crewgames: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::Usage());
        return 0;
    }
    app::GameApp game(*options);
    if (!game.Start(error)) {
        std::fprintf(stderr, "crewgames: %s\n", error.c_str());
        return 2;
    }
    return game.Run();
}
