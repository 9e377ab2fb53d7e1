// Time from process start to the first presented frame of the game (the loading scene), beside
// a floor of a bare SDL program that opens a window and presents once. Each measured run is a
// fresh child process of this program; the child reports the monotonic clock right after its
// first present through a pipe. Without a display the windows are on SDL's dummy video driver.
#include <SDL.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "engine/sdl/desktop.h"
#include "ratio_reporter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::int64_t NowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void Report(int fd) {
    std::int64_t now = NowNs();
    if (write(fd, &now, sizeof now) != static_cast<ssize_t>(sizeof now)) std::_Exit(3);
}

int BareChild(int fd) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_SHOWN);
    if (!window) return 2;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return 2;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Report(fd);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int GameChild(int fd) {
    fs::path dir = fs::temp_directory_path() / ("crew-bench-start-" + std::to_string(::getpid()));
    app::AppOptions options;
    options.dataDir = dir.string();
    int status = 2;
    {
        app::GameApp game(options);
        std::string error;
        if (game.Start(error)) {
            engine::DesktopOptions desktop;
            desktop.frameLimit = 1;
            desktop.presented = [fd](int) { Report(fd); };
            status = engine::Desktop::Run(
                game.world(), [&](double dt) { return game.Frame(dt, error); }, desktop);
        }
    }
    fs::remove_all(dir);
    return status;
}

// Runs this program as `role` and returns nanoseconds from the spawn to its first present, or
// -1 when the child failed.
std::int64_t TimeChild(const char* role) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::string fd = std::to_string(fds[1]);
    char self[] = "/proc/self/exe";
    std::string roleArg = role;
    char* argv[] = {self, roleArg.data(), fd.data(), nullptr};
    pid_t pid = 0;
    std::int64_t start = NowNs();
    int spawned = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ);
    close(fds[1]);
    std::int64_t presentedAt = -1;
    if (spawned == 0 && read(fds[0], &presentedAt, sizeof presentedAt) != sizeof presentedAt)
        presentedAt = -1;
    close(fds[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    if (spawned != 0 || presentedAt < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return presentedAt - start;
}

void RunChildren(benchmark::State& state, const char* role) {
    for (auto _ : state) {
        std::int64_t ns = TimeChild(role);
        if (ns < 0) {
            state.SkipWithError("the child process did not present a frame");
            return;
        }
        state.SetIterationTime(static_cast<double>(ns) * 1e-9);
    }
}

void BM_StartToFirstFrame(benchmark::State& state) {
    RunChildren(state, "--child-game");
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrameFloor(benchmark::State& state) {
    RunChildren(state, "--child-bare");
}
BENCHMARK(BM_StartToFirstFrameFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child-bare") == 0)
        return BareChild(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--child-game") == 0)
        return GameChild(std::atoi(argv[2]));
    if (!engine::Desktop::Available() && !std::getenv("SDL_VIDEODRIVER")) {
        std::printf("no display: windows on SDL's dummy video driver\n");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    return RunWithRatios(argc, argv);
}
