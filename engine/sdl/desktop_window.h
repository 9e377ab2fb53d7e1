#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PixelBuffer;

/// A resizable window that shows frames drawn by the software rasteriser: each frame is
/// uploaded to one streaming texture and stretched over the window, so what the window shows is
/// pixel for pixel what a screenshot of the same size holds. Main thread only; the video
/// subsystem stays up while a window lives.
class DesktopWindow {
public:
    struct Options {
        std::string title = "Crew Games";
        int width = 1280;
        int height = 720;
        bool vsync = true;
        bool resizable = true;
    };

    /// Opens the window, or returns nullptr with `error` set (no display, no renderer).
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

    /// Shows `frame` (any size: it is stretched to the window) and presents it.
    void Present(const PixelBuffer& frame);
    /// Clears to `color` and presents: the cheapest frame there is.
    void PresentClear(Color color);

    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return rendererName_; }
    SDL_Window* window() const { return window_.get(); }

private:
    struct Destroy {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Texture* t) const;
    };

    std::unique_ptr<SDL_Window, Destroy> window_;
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    std::unique_ptr<SDL_Texture, Destroy> texture_;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool vsync_ = false;
    bool videoUp_ = false;
    std::string rendererName_;
};

}  // namespace engine
