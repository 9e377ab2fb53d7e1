#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PixelBuffer;
struct FrameMemory;

/// A resizable window that shows frames drawn by the software rasteriser. With a graphics
/// renderer each frame goes to one streaming texture that is stretched over the window; without
/// one, frames are written straight into the window's own pixels. Either way what the window
/// shows is pixel for pixel what a screenshot of the same size holds. Main thread only; the
/// video subsystem stays up while a window lives.
class DesktopWindow {
public:
    struct Options {
        std::string title = "Crew Games";
        int width = 1280;
        int height = 720;
        bool vsync = true;
        bool resizable = true;
    };

    /// Opens the window, or returns nullptr with `error` set (no display, no way to draw).
    static std::unique_ptr<DesktopWindow> Open(const Options& options, std::string& error);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    /// Only `Open` makes windows.
    explicit DesktopWindow(Key) {}
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Size in window coordinates (those of mouse events) and in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    /// Re-reads the sizes; true when they changed.
    bool RefreshSize();
    void Resize(int width, int height);

    /// The memory of the next shown frame, when it can take a frame of `width` x `height` as
    /// it is (not while a resize is under way): the rasteriser draws the frame straight into it
    /// (`SoftwareRasterizer::Draw` into memory), saving a copy of every pixel. False when it
    /// cannot: draw into a buffer, then `Present` it. A true return is followed by one
    /// `EndFrame`, with no other call on the window in between.
    bool BeginFrame(int width, int height, FrameMemory& out);
    /// Shows the frame written since `BeginFrame`.
    void EndFrame();
    /// Shows `frame` (any size: it is stretched to the window) and presents it.
    void Present(const PixelBuffer& frame);
    /// Clears to `color` and presents: the cheapest frame there is.
    void PresentClear(Color color);

    bool vsync() const { return vsync_; }
    /// The graphics renderer's name, or "window surface" when frames go straight to the window.
    const std::string& rendererName() const { return rendererName_; }
    SDL_Window* window() const { return window_.get(); }

private:
    struct Destroy {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Texture* t) const;
    };

    bool Texture(int width, int height);
    void ShowTexture();

    std::unique_ptr<SDL_Window, Destroy> window_;
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    std::unique_ptr<SDL_Texture, Destroy> texture_;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool textureBgra_ = false;
    bool locked_ = false;
    int width_ = 0;
    int height_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool vsync_ = false;
    bool videoUp_ = false;
    std::string rendererName_;
};

}  // namespace engine
