// Drawing one frame of the loading scene (the draw pass, the software rasteriser and presenting
// the pixels in a window) beside a floor of clearing and presenting an empty frame, in one window.
// Without a display the window is on SDL's dummy video driver.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/render/raster.h"
#include "engine/render/render_pass.h"
#include "engine/sdl/desktop.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/ttf_fonts.h"
#include "engine/ui/screen.h"
#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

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

// The loading scene at 2.1 s, its bar partly filled.
class LoadingScene {
public:
    LoadingScene() {
        dir_ = fs::temp_directory_path() / ("crew-bench-render-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        app::AppOptions options;
        options.headless = true;
        options.dataDir = dir_.string();
        game_ = std::make_unique<app::GameApp>(options);
        std::string error;
        ok_ = game_->Start(error);
        while (ok_ && game_->world().time().time < 2.1) ok_ = game_->Frame(1.0 / 60, error);
    }
    ~LoadingScene() {
        game_.reset();
        fs::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    engine::World& world() { return game_->world(); }

private:
    fs::path dir_;
    std::unique_ptr<app::GameApp> game_;
    bool ok_ = false;
};

void BM_DrawLoadingFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    auto window = OpenWindow(width, state);
    if (!window) return;
    LoadingScene scene;
    if (!scene.ok()) {
        state.SkipWithError("the loading scene did not start");
        return;
    }
    engine::Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
    engine::TtfFonts fonts;
    engine::SoftwareRasterizer rasterizer(&fonts);
    engine::PixelBuffer pixels;
    for (auto _ : state) {
        engine::DrawList list = engine::RenderPass::Build(scene.world());
        rasterizer.Draw(list, pixels);
        window->Present(pixels);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawLoadingFrame)->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond);

void BM_DrawLoadingFrameFloor(benchmark::State& state) {
    auto window = OpenWindow(static_cast<int>(state.range(0)), state);
    if (!window) return;
    for (auto _ : state) window->PresentClear(engine::Color::black());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawLoadingFrameFloor)->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!engine::Desktop::Available() && !std::getenv("SDL_VIDEODRIVER")) {
        std::printf("no display: drawing into a window on SDL's dummy video driver\n");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    return RunWithRatios(argc, argv);
}
