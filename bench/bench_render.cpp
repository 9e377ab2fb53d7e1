// Drawing one frame as the desktop player does (the draw pass, the software rasteriser writing
// the frame into the window, and presenting it) for the loading scene, the hub and a hunt round
// with its six crewmembers ten seconds in, at 1280x720 and 1920x1080, each beside a floor of
// clearing and presenting an empty frame in a window of the same size. Without a display the window
// is on SDL's dummy video driver. CREW_RENDER_THREADS=N draws with N threads instead of letting
// the rasteriser choose.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/build_list.h"
#include "app/game_app.h"
#include "core/scene/loading_scene.h"
#include "engine/render/raster.h"
#include "engine/render/render_pass.h"
#include "engine/sdl/desktop.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/ttf_fonts.h"
#include "engine/ui/screen.h"
#include "games/hub_hunt/scenes/hub_scene.h"
#include "games/hub_hunt/scenes/hunt_scene.h"
#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

std::unique_ptr<engine::DesktopWindow> OpenWindow(int width, benchmark::State& state) {
    engine::DesktopWindow::Options options;
    options.width = width;
    options.height = width * 9 / 16;
    options.vsync = false;  // measure the work, not the display's refresh
    std::string error;
    auto window = engine::DesktopWindow::Open(options, error);
    if (!window) state.SkipWithError(("no window: " + error).c_str());
    return window;
}

// The whole game on a data directory of its own, headless, brought to one moment of play.
class Game {
public:
    Game() {
        dir_ = fs::temp_directory_path() / ("crew-bench-render-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        app::AppOptions options;
        options.headless = true;
        options.dataDir = dir_.string();
        game_ = std::make_unique<app::GameApp>(options);
        std::string error;
        ok_ = game_->Start(error);
    }
    ~Game() {
        game_.reset();
        fs::remove_all(dir_);
    }

    engine::World& world() { return game_->world(); }
    bool ok() const { return ok_; }

    void RunTo(double time) {
        std::string error;
        while (ok_ && world().time().time + 1e-9 < time) ok_ = game_->Frame(kFrame, error);
    }
    bool RunUntilScene(const char* scene, double seconds) {
        std::string error;
        for (double t = 0; ok_ && t < seconds; t += kFrame) {
            engine::Scene* active = world().GetActiveScene();
            if (active && active->name() == scene) return true;
            ok_ = game_->Frame(kFrame, error);
        }
        return false;
    }
    void RunFor(double seconds) { RunTo(world().time().time + seconds); }
    void Tap(const char* name) {
        std::string why;
        ok_ = ok_ && app::TapObjectByName(name, why);
    }

private:
    fs::path dir_;
    std::unique_ptr<app::GameApp> game_;
    bool ok_ = false;
};

// The loading scene at 2.1 s, its bar partly filled.
void LoadingAt2s(Game& game) {
    game.RunTo(2.1);
}

// The hub at 6 s: the crewmember in its room, the coin balance and the game buttons.
void HubAt6s(Game& game) {
    if (game.RunUntilScene(hub_hunt::kHubScene, 6)) game.RunTo(6);
}

// A hunt round ten seconds in: the ship, six crewmembers walking, the HUD and the stick.
void HuntAt10s(Game& game) {
    if (!game.RunUntilScene(hub_hunt::kHubScene, 6)) return;
    game.RunFor(0.5);
    game.Tap("HuntButton");
    if (!game.RunUntilScene(hub_hunt::kHuntScene, 10)) return;
    game.RunFor(10);
}

void DrawFrames(benchmark::State& state, const std::function<void(Game&)>& bringTo,
                const char* scene) {
    const int width = static_cast<int>(state.range(0));
    auto window = OpenWindow(width, state);
    if (!window) return;
    Game game;
    bringTo(game);
    engine::Scene* active = game.ok() ? game.world().GetActiveScene() : nullptr;
    if (!active || active->name() != scene) {
        state.SkipWithError((std::string("the game did not reach ") + scene).c_str());
        return;
    }
    engine::Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
    engine::TtfFonts fonts;
    engine::SoftwareRasterizer rasterizer(&fonts);
    if (const char* threads = std::getenv("CREW_RENDER_THREADS"))
        rasterizer.SetThreads(std::atoi(threads));
    engine::PixelBuffer pixels;
    for (auto _ : state) {
        engine::DrawList list = engine::RenderPass::Build(game.world());
        engine::FrameMemory out;
        if (window->BeginFrame(list.width, list.height, out)) {
            rasterizer.Draw(list, out);
            window->EndFrame();
        } else {
            rasterizer.Draw(list, pixels);
            window->Present(pixels);
        }
    }
    engine::Screen::ResetToDefaults();
    state.SetItemsProcessed(state.iterations());
}

void Floor(benchmark::State& state) {
    auto window = OpenWindow(static_cast<int>(state.range(0)), state);
    if (!window) return;
    for (auto _ : state) window->PresentClear(engine::Color::black());
    state.SetItemsProcessed(state.iterations());
}

void BM_Loading(benchmark::State& state) {
    DrawFrames(state, LoadingAt2s, core::kLoadingScene);
}
void BM_LoadingFloor(benchmark::State& state) {
    Floor(state);
}
void BM_Hub(benchmark::State& state) {
    DrawFrames(state, HubAt6s, hub_hunt::kHubScene);
}
void BM_HubFloor(benchmark::State& state) {
    Floor(state);
}
void BM_Hunt(benchmark::State& state) {
    DrawFrames(state, HuntAt10s, hub_hunt::kHuntScene);
}
void BM_HuntFloor(benchmark::State& state) {
    Floor(state);
}

// Each measured five times: the ratios take the medians.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond)->Repetitions(5);
}

BENCHMARK(BM_LoadingFloor)->Apply(Sizes);
BENCHMARK(BM_Loading)->Apply(Sizes);
BENCHMARK(BM_HubFloor)->Apply(Sizes);
BENCHMARK(BM_Hub)->Apply(Sizes);
BENCHMARK(BM_HuntFloor)->Apply(Sizes);
BENCHMARK(BM_Hunt)->Apply(Sizes);

struct Goal {
    const char* name;
    double within;
};

void PrintGoals(const RatioReporter& reporter) {
    const Goal goals[] = {{"BM_Hunt/1920/repeats:5", 15}, {"BM_Hub/1920/repeats:5", 10}};
    std::printf("\ngoal at 1920x1080:\n");
    for (const Goal& goal : goals) {
        double ratio = reporter.Ratio(goal.name);
        if (ratio <= 0) {
            std::printf("  %-40s not measured\n", goal.name);
            continue;
        }
        std::printf("  %-40s %8.1fx of the floor, goal %.0fx: %s\n", goal.name, ratio, goal.within,
                    ratio <= goal.within ? "reached" : "NOT reached");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!engine::Desktop::Available() && !std::getenv("SDL_VIDEODRIVER")) {
        std::printf("no display: drawing into a window on SDL's dummy video driver\n");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    PrintGoals(reporter);
    benchmark::Shutdown();
    return 0;
}
