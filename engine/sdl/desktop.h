#pragma once

#include <functional>
#include <string>

#include "engine/render/raster.h"

namespace engine {

class World;

/// How the desktop player runs.
struct DesktopOptions {
    std::string title = "Crew Games";
    /// The landscape window size; a scene that asks for portrait gets it turned.
    int width = 1280;
    int height = 720;
    bool vsync = true;
    /// Stop after this many presented frames (0: until the world quits).
    int frameLimit = 0;
    /// Called after each presented frame with its number (1 for the first).
    std::function<void(int)> presented;
};

/// The desktop player: a window on SDL2 that shows a world and feeds it the mouse and keys, and a
/// screenshot path that needs no display. Main thread only.
class Desktop {
public:
    /// Whether a window can be opened on a real display. A display-less video driver (dummy,
    /// offscreen) counts only when `SDL_VIDEODRIVER` names it, so CI can run the window loop on
    /// purpose (dummy is the one that cleans up after itself) but a machine without a display is
    /// not mistaken for one with.
    static bool Available();

    /// Steps `world` by the `frame` callback (it must step the world, e.g. `world.Step(dt)`,
    /// which is what an empty callback does) with the real time since the previous frame, then
    /// draws the frame and presents it, until the world quits, the window is closed (a quit, so
    /// quit hooks run) or `frameLimit` frames were shown. The window opens in the orientation
    /// `Screen` asks for, turns when it changes, and keeps `Screen`'s size equal to its own. The
    /// frame pass is built in the world's Draw phase (after LateUpdate, before destruction).
    /// Paces to `World::targetFrameRate` (and vsync). While the application is paused (window
    /// unfocused or minimised) frames still run, so the main-thread queue drains, but slowly.
    /// Returns 0, or 1 when the window cannot open or `frame` returned false.
    static int Run(World& world, const std::function<bool(double)>& frame = {},
                   const DesktopOptions& options = {});

    /// What the world shows now on a screen of `width` x `height` pixels (turned to portrait when
    /// `Screen` asks for it), drawn by the software rasteriser with the default font. `Screen`'s
    /// size is set for the drawing and put back.
    static PixelBuffer Render(World& world, int width, int height);
    /// `Render` into a PNG file. False with `error` set when the file cannot be written.
    static bool Screenshot(World& world, const std::string& path, int width = 1280,
                           int height = 720, std::string* error = nullptr);

    static bool SavePng(const PixelBuffer& pixels, const std::string& path,
                        std::string* error = nullptr);
    /// Reads a PNG (or any image SDL_image knows) into `pixels`.
    static bool LoadImage(const std::string& path, PixelBuffer& pixels,
                          std::string* error = nullptr);
};

}  // namespace engine
