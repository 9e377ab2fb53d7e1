/*
 * Opens an SDL window and puts finished frames on it by one of two routes: a streaming texture on
 * an accelerated renderer, or the window's own surface. `Open` chooses once, and afterwards a
 * non-null `renderer_` tells the methods which route to take. A frame is drawn by calling
 * `BeginFrame`, filling the memory it hands out, and calling `EndFrame`, which also shows it.
 * `Present` does the same for a ready buffer, with a scaling fallback on the surface route. The
 * sizes are a cache that `RefreshSize` renews.
 */
#include "engine/sdl/desktop_window.h"

#include <SDL.h>

#include <cstring>

#include "engine/render/raster.h"

namespace engine {

namespace {

// `Other` covers whatever frames cannot be written into directly.
enum class Order { Rgba, Bgra, Other };

// Where a 32-bit format keeps red, green and blue among its four bytes.
Order OrderOf(Uint32 format) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) || bpp != 32) return Order::Other;
    // Looks at the mask as it lies in memory, so the answer fits either endianness. For BGRA32 on
    // a little-endian machine the red mask 0x00FF0000 is stored as 00 00 FF 00, giving index 2.
    auto byteOf = [](Uint32 mask) {
        std::uint8_t bytes[4];
        std::memcpy(bytes, &mask, 4);
        for (int i = 0; i < 4; ++i)
            if (bytes[i] == 0xFF) return i;
        // The colour is absent or does not fill exactly one byte, as with 10-bit channels.
        return -1;
    };
    // Both accepted orders have green second. Alpha is not examined, so a format with an unused
    // fourth byte passes as well.
    if (byteOf(g) != 1) return Order::Other;
    if (byteOf(r) == 0 && byteOf(b) == 2) return Order::Rgba;
    if (byteOf(r) == 2 && byteOf(b) == 0) return Order::Bgra;
    return Order::Other;
}

constexpr const char* kSurfaceName = "window surface";

}  // namespace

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
    // Set straight after the init succeeded, so that on the early returns below the destructor
    // shuts video down again.
    w->videoUp_ = true;
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                      flags));
    if (!w->window_) {
        // The message must be read before the return, which destroys `w` and quits the video
        // subsystem.
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Without a graphics renderer, SDL's software one would only copy each frame once more
    // into the window's pixels: the frames go there directly instead.
    Uint32 rflags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Asking for acceleration makes creation fail when there is none, which selects the surface
    // route below.
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, rflags | SDL_RENDERER_ACCELERATED));
    if (w->renderer_) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) {
            w->rendererName_ = info.name ? info.name : "";
            // What the renderer reports, not what was asked for: the window loop relies on it to
            // decide whether it must pace itself.
            w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            for (Uint32 i = 0; i < info.num_texture_formats; ++i)
                if (OrderOf(info.texture_formats[i]) == Order::Bgra) w->textureBgra_ = true;
        }
        // Stretching a frame of another size (a resize in progress) should stay smooth.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    } else {
        // With neither a renderer nor a surface there is no way to show a frame, so opening fails.
        if (!SDL_GetWindowSurface(w->window_.get())) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return nullptr;
        }
        w->rendererName_ = kSurfaceName;
    }
    // Fills the cached sizes before the caller can read them.
    w->RefreshSize();
    return w;
}

DesktopWindow::~DesktopWindow() {
    // Order matters: destroying a renderer also frees its textures, so the texture goes first,
    // then the renderer, its window, and last the video subsystem.
    texture_.reset();
    renderer_.reset();
    window_.reset();
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::RefreshSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (renderer_) {
        // If the output size is unknown, one window unit is taken as one pixel.
        if (SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph) != 0) pw = w, ph = h;
    } else {
        SDL_GetWindowSizeInPixels(window_.get(), &pw, &ph);
    }
    // Compared before the fields are overwritten. A change in pixels alone counts too, as when the
    // window moves to a display of another density.
    bool changed = w != width_ || h != height_ || pw != pixelWidth_ || ph != pixelHeight_;
    width_ = w;
    height_ = h;
    pixelWidth_ = pw;
    pixelHeight_ = ph;
    return changed;
}

void DesktopWindow::Resize(int width, int height) {
    SDL_SetWindowSize(window_.get(), width, height);
    // Makes the new size readable at once, but also uses up the change: the next `RefreshSize` may
    // return false although the size differs from before.
    RefreshSize();
}

bool DesktopWindow::Texture(int width, int height) {
    // The texture is reused while the frame size stays the same and rebuilt when it changes.
    if (texture_ && textureWidth_ == width && textureHeight_ == height) return true;
    Uint32 format = textureBgra_ ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
    texture_.reset(
        SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STREAMING, width, height));
    // Recorded even if creation failed; the null `texture_` makes the next call try again.
    textureWidth_ = width;
    textureHeight_ = height;
    // Frames are opaque: copied as they are, not blended over the last one.
    if (texture_) SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    return texture_ != nullptr;
}

void DesktopWindow::ShowTexture() {
    // Null rectangles stretch the whole texture over the whole output, so a frame of another size
    // still fills the window.
    if (texture_) SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
}

bool DesktopWindow::BeginFrame(int width, int height, FrameMemory& out) {
    if (renderer_) {
        if (!Texture(width, height)) return false;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) return false;
        // The pitch comes from SDL and may exceed four bytes per pixel times the width, so writers
        // must step rows by it. Locked memory need not hold the previous frame, so the full frame
        // has to be written.
        out = {static_cast<std::uint8_t*>(pixels), pitch, textureBgra_};
        locked_ = true;
        return true;
    }
    // Fetched anew for each frame, because SDL invalidates the surface when the window is resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    // Writing straight into the surface cannot scale, so the size must match exactly; otherwise
    // the caller has to take another path.
    if (!surface || surface->w != width || surface->h != height) return false;
    Order order = OrderOf(surface->format->format);
    if (order == Order::Other) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    out = {static_cast<std::uint8_t*>(surface->pixels), surface->pitch, order == Order::Bgra};
    // Marks a frame as open, even when the surface itself needed no lock.
    locked_ = true;
    return true;
}

void DesktopWindow::EndFrame() {
    // Without a successful `BeginFrame` this does nothing, so an unmatched call shows no frame.
    if (!locked_) return;
    locked_ = false;
    if (renderer_) {
        // Unlocking hands the written pixels to the texture, so it must come before the copy to
        // the window.
        SDL_UnlockTexture(texture_.get());
        ShowTexture();
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_.get());
}

void DesktopWindow::Present(const PixelBuffer& frame) {
    FrameMemory out;
    if (renderer_) {
        if (BeginFrame(frame.width(), frame.height(), out)) {
            CopyPixels(frame, out);
            EndFrame();
        } else {
            SDL_RenderPresent(renderer_.get());
        }
        return;
    }
    if (BeginFrame(frame.width(), frame.height(), out)) {
        CopyPixels(frame, out);
        EndFrame();
        return;
    }
    // Another size (a resize under way) or an unusual format: SDL scales and converts.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface) return;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(frame.data()), frame.width(), frame.height(), 32, frame.pitch(),
        SDL_PIXELFORMAT_RGBA32);
    if (source) {
        // Copies the pixels as they are; blending would let their alpha mix in what the window
        // showed before.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(source, nullptr, surface, nullptr);
        // Releases only the wrapper; `frame` keeps its pixels.
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(window_.get());
}

void DesktopWindow::PresentClear(Color color) {
    Color32 c = Color32::From(color);
    if (renderer_) {
        SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderPresent(renderer_.get());
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface) return;
    // `SDL_MapRGB` packs the colour for whatever format the surface has, so this works for the
    // `Other` orders too.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, c.r, c.g, c.b));
    SDL_UpdateWindowSurface(window_.get());
}

}  // namespace engine
