#include "engine/sdl/desktop_window.h"

#include <SDL.h>

#include "engine/render/raster.h"

namespace engine {

void DesktopWindow::Destroy::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}
void DesktopWindow::Destroy::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}
void DesktopWindow::Destroy::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    auto w = std::make_unique<DesktopWindow>(Key{});
    w->videoUp_ = true;
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                      flags));
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 rflags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, rflags | SDL_RENDERER_ACCELERATED));
    if (!w->renderer_)
        w->renderer_.reset(
            SDL_CreateRenderer(w->window_.get(), -1, rflags | SDL_RENDERER_SOFTWARE));
    if (!w->renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) {
        w->rendererName_ = info.name ? info.name : "";
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    // Stretching a frame of another size (a resize in progress) should stay smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    w->RefreshSize();
    return w;
}

DesktopWindow::~DesktopWindow() {
    texture_.reset();
    renderer_.reset();
    window_.reset();
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::RefreshSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph) != 0) {
        pw = w;
        ph = h;
    }
    bool changed = w != width_ || h != height_ || pw != pixelWidth_ || ph != pixelHeight_;
    width_ = w;
    height_ = h;
    pixelWidth_ = pw;
    pixelHeight_ = ph;
    return changed;
}

void DesktopWindow::Resize(int width, int height) {
    SDL_SetWindowSize(window_.get(), width, height);
    RefreshSize();
}

void DesktopWindow::Present(const PixelBuffer& frame) {
    if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                         frame.height()));
        textureWidth_ = frame.width();
        textureHeight_ = frame.height();
    }
    if (texture_) {
        SDL_UpdateTexture(texture_.get(), nullptr, frame.data(), frame.pitch());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_.get());
}

void DesktopWindow::PresentClear(Color color) {
    Color32 c = Color32::From(color);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderPresent(renderer_.get());
}

}  // namespace engine
