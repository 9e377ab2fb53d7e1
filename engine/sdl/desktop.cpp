/*
 * Shows a world in an SDL window, and draws one to a pixel buffer or PNG without a window. Both
 * routes build a `DrawList` with `RenderPass::Build` and hand it to the software rasterizer, and
 * both set the shared `Screen` size before the list is built. In the window loop, events reach
 * `DesktopInput` first, then orientation and size are settled, then the world steps. A Draw-phase
 * hook builds the list during that step, and the loop rasterizes, presents and paces afterwards.
 */
#include "engine/sdl/desktop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/log.h"
#include "engine/object/world.h"
#include "engine/render/render_pass.h"
#include "engine/sdl/desktop_input.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/ttf_fonts.h"
#include "engine/ui/screen.h"

namespace engine {

namespace {

// Not the opposite of `Landscape`: an orientation that is neither leaves sizes as they are.
bool Portrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool Landscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// Turns a size to the orientation `Screen` asks for.
std::pair<int, int> Oriented(int width, int height) {
    ScreenOrientation o = Screen::orientation();
    // With a portrait orientation 1280x720 becomes 720x1280, while 720x1280 stays. The strict
    // comparisons leave a square alone.
    if ((Portrait(o) && width > height) || (Landscape(o) && height > width))
        std::swap(width, height);
    return {width, height};
}

// Callers may pass a null `error`; the message is then dropped.
void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Takes an absolute counter or a difference of two; the loop uses both.
double Seconds(Uint64 counter) {
    return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool Desktop::Available() {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as unset.
    if (forced && !*forced) forced = nullptr;
#if defined(__linux__) || defined(__FreeBSD__)
    // With no display server to talk to, probing every driver only costs time.
    if (!forced && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
#endif
    // SDL counts subsystem inits, so the matching quit below leaves video running if someone else
    // had already started it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // A successful init does not prove there is a display, as these drivers come up without one.
    // The name has to be checked.
    bool displayless = !driver || std::strcmp(driver, "offscreen") == 0 ||
                       std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
    // `SDL_GetNumVideoDisplays` is negative on failure, so `> 0` rules out errors as well as an
    // empty list. It needs the video subsystem, hence the quit comes after.
    bool ok = (!displayless || forced) && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

PixelBuffer Desktop::Render(World& world, int width, int height) {
    auto [w, h] = Oriented(width, height);
    int oldWidth = Screen::width(), oldHeight = Screen::height();
    Screen::SetResolution(w, h);
    DrawList list = RenderPass::Build(world);
    Screen::SetResolution(oldWidth, oldHeight);
    TtfFonts fonts;
    PixelBuffer frame;
    // `Screen` already has its old size back here; the list carries its own width and height.
    SoftwareRasterizer(&fonts).Draw(list, frame);
    return frame;
}

bool Desktop::Screenshot(World& world, const std::string& path, int width, int height,
                         std::string* error) {
    return SavePng(Render(world, width, height), path, error);
}

bool Desktop::SavePng(const PixelBuffer& pixels, const std::string& path, std::string* error) {
    // The surface only borrows the pixels; SDL_image does not write through it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), pixels.width(), pixels.height(), 32,
        pixels.pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        SetError(error, std::string("cannot wrap the frame: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // The error text is fetched before the surface is freed, so no later SDL call can replace it.
    if (!ok) SetError(error, "cannot write " + path + ": " + IMG_GetError());
    // Frees the wrapper only; the pixel memory still belongs to `pixels`.
    SDL_FreeSurface(surface);
    return ok;
}

bool Desktop::LoadImage(const std::string& path, PixelBuffer& pixels, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        SetError(error, "cannot read " + path + ": " + IMG_GetError());
        return false;
    }
    // Whatever format the file had, the result has the buffer's byte order, so rows can be copied
    // as plain bytes. The loaded surface is freed before the check, which covers both outcomes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, std::string("cannot convert ") + path + ": " + SDL_GetError());
        return false;
    }
    // `pixels` is first touched here, so a failed read or conversion leaves the caller's buffer as
    // it was.
    pixels.Resize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface may pad its rows to a different pitch than the
    // buffer's.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            pixels.data() + static_cast<std::size_t>(y) * pixels.pitch(),
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(pixels.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

int Desktop::Run(World& world, const std::function<bool(double)>& frame,
                 const DesktopOptions& options) {
    auto [width, height] = Oriented(options.width, options.height);
    DesktopWindow::Options windowOptions;
    windowOptions.title = options.title;
    windowOptions.width = width;
    windowOptions.height = height;
    windowOptions.vsync = options.vsync;
    std::string error;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(windowOptions, error);
    if (!window) {
        Log::Error("The desktop window did not open: " + error);
        return 1;
    }
    float dpi = 0;
    // When the display gives no usable density, `Screen` keeps the value it had.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) Screen::SetDpi(dpi);

    DesktopInput input(world);
    // Input mapping and `Screen` must get the same pixel size, or a click would land away from
    // what is drawn under it.
    auto syncSizes = [&] {
        input.SetSizes(window->width(), window->height(), window->pixelWidth(),
                       window->pixelHeight());
        Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
    };
    // Done before the first step, so the world starts with the window's real size rather than the
    // requested one.
    syncSizes();
    SDL_StartTextInput();

    TtfFonts fonts;
    SoftwareRasterizer rasterizer(&fonts);
    PixelBuffer pixels(window->pixelWidth(), window->pixelHeight());
    // Shown until a first list exists.
    pixels.Clear(Color::black());
    DrawList pending;
    // `drawn` says a list was built in this pass of the loop and is cleared after presenting;
    // `haveList` stays true once any list exists.
    bool drawn = false;
    bool haveList = false;
    // The hook captures locals of this function by reference, so it must be removed before they go
    // out of scope.
    int hook = world.AddPhaseHook(Phase::Draw, [&] {
        pending = RenderPass::Build(world);
        drawn = haveList = true;
    });

    int status = 0;
    int presentedFrames = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!world.hasQuit()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            input.Handle(event);
            // Events after a quit stay unhandled.
            if (world.hasQuit()) break;
        }
        if (world.hasQuit()) break;

        // The scene may have asked for another orientation since the last frame.
        ScreenOrientation o = Screen::orientation();
        if ((Portrait(o) && window->width() > window->height()) ||
            (Landscape(o) && window->height() > window->width()))
            window->Resize(window->height(), window->width());
        // `RefreshSize` must come first, because it updates the cached sizes that the other tests
        // read. Those tests are needed too: `Resize` refreshes the cache itself, so a turn made
        // just above may no longer count as a change here, yet `Screen` still has the old size.
        if (window->RefreshSize() || Screen::width() != window->pixelWidth() ||
            Screen::height() != window->pixelHeight())
            syncSizes();

        Uint64 now = SDL_GetPerformanceCounter();
        // Measured from the start of one step to the start of the next, so it includes drawing,
        // presenting and waiting.
        double dt = Seconds(now - last);
        last = now;
        // The comma expression steps the world and then yields true, so an empty callback cannot
        // end the loop with status 1.
        bool ok = frame ? frame(dt) : (world.Step(dt), true);
        if (!ok) {
            status = 1;
            break;
        }
        // A quit during the step ends the loop without presenting that frame.
        if (world.hasQuit()) break;

        // A paused world runs no Draw phase; the platform overlay (a full-screen ad's countdown)
        // still moves, so draw from here.
        if (!drawn && world.applicationPaused()) {
            pending = RenderPass::Build(world);
            drawn = haveList = true;
        }
        // The frame is drawn straight into the window when it can take it; a frame with
        // nothing new built shows the last list again (the same list gives the same pixels).
        FrameMemory out;
        if (!haveList) {
            window->Present(pixels);
        } else if (window->BeginFrame(pending.width, pending.height, out)) {
            rasterizer.Draw(pending, out);
            window->EndFrame();
        } else {
            rasterizer.Draw(pending, pixels);
            window->Present(pixels);
        }
        drawn = false;
        ++presentedFrames;
        if (options.presented) options.presented(presentedFrames);
        // Repeated frames count towards the limit as well.
        if (options.frameLimit > 0 && presentedFrames >= options.frameLimit) break;

        if (world.applicationPaused()) {
            // With a null event SDL leaves what arrives in the queue for the next poll. An event
            // ends the wait early; otherwise a paused loop runs about ten times a second.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        int fps = world.targetFrameRate;
        // With neither a target rate nor vsync nothing would hold the loop back, so it is capped
        // at 60.
        if (fps <= 0 && !window->vsync()) fps = 60;
        if (fps > 0) {
            // The time left in this frame's slot. At 60 fps a slot is 16.7 ms; if 6 ms are used,
            // 10.7 ms remain and the delay is cut to 10 whole milliseconds. Less than 1 ms is not
            // waited for.
            double wait = Seconds(now) + 1.0 / fps - Seconds(SDL_GetPerformanceCounter());
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    // Both the loop condition and the breaks lead here, so the hook is removed on those exits too.
    world.RemovePhaseHook(hook);
    SDL_StopTextInput();
    return status;
}

}  // namespace engine
