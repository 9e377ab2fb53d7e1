/*
 * Draws into a real window on the dummy driver and reads the window's pixels back. The picture can
 * get there in two ways: straight into the window's memory between BeginFrame and EndFrame, or by
 * presenting a finished buffer. Both must match the off-screen rendering of the same scene pixel
 * for pixel. Direct drawing needs a frame of the window's own size; a buffer of another size is
 * stretched.
 */
#include <memory>

#include "desktop_fixture.h"
#include "engine/render/render_pass.h"
#include "engine/sdl/desktop.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/ttf_fonts.h"

namespace desktoptest {
namespace {

// A window on SDL's dummy video driver: real window pixels with no display.
class WindowTest : public DesktopTest {
protected:
    void SetUp() override {
        // The screen must have the window's size, since the draw list takes its own from the
        // screen and direct drawing accepts no other.
        Screen::SetResolution(kWidth, kHeight);
        DesktopWindow::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        std::string error;
        window = DesktopWindow::Open(options, error);
        if (!window) GTEST_SKIP() << "no window on the dummy driver: " << error;
        ASSERT_EQ(window->pixelWidth(), kWidth);
        ASSERT_EQ(window->pixelHeight(), kHeight);
    }

    // What the window shows, read back from its own pixels.
    PixelBuffer Shown() {
        PixelBuffer shown(kWidth, kHeight);
        SDL_Surface* surface = SDL_GetWindowSurface(window->window());
        // With no surface the buffer goes back undrawn, and the comparison in the test then fails
        // instead of crashing.
        if (!surface) return shown;
        // The surface's pixel format depends on the driver, so it is converted to the buffer's
        // RGBA order, with each side's own row pitch.
        SDL_ConvertPixels(kWidth, kHeight, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, shown.data(), shown.pitch());
        return shown;
    }

    // Counts the pixels whose colour differs, leaving alpha out because a window surface need not
    // keep it. Both buffers must have the same size, as the loops follow the first.
    static int Differing(const PixelBuffer& a, const PixelBuffer& b) {
        int n = 0;
        for (int row = 0; row < a.height(); ++row)
            for (int x = 0; x < a.width(); ++x) {
                Color32 p = a.At(x, row), q = b.At(x, row);
                n += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        return n;
    }

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    // Declared before the window: members are destroyed in reverse, so the window closes while its
    // driver is still named in the environment.
    EnvGuard driver{"SDL_VIDEODRIVER", "dummy"};
    std::unique_ptr<DesktopWindow> window;
};

TEST_F(WindowTest, AFrameDrawnIntoTheWindowIsTheScreenshotsPicture) {
    // SDL does not allow a window's surface to be used together with a renderer on that window, so
    // Shown works only in the surface mode.
    if (window->rendererName() != "window surface") GTEST_SKIP() << window->rendererName();
    BuildLoadingScreen(0.6f);
    PixelBuffer screenshot = Desktop::Render(world, kWidth, kHeight);

    TtfFonts fonts;
    SoftwareRasterizer rasterizer(&fonts);
    DrawList list = RenderPass::Build(world);
    FrameMemory memory;
    ASSERT_TRUE(window->BeginFrame(list.width, list.height, memory));
    rasterizer.Draw(list, memory);
    window->EndFrame();
    EXPECT_EQ(Differing(Shown(), screenshot), 0);

    // Black in between, or the equal picture could be what the first frame left behind.
    window->PresentClear(Color::black());
    window->Present(screenshot);
    EXPECT_EQ(Differing(Shown(), screenshot), 0) << "a presented buffer shows as it is";

    EXPECT_FALSE(window->BeginFrame(kWidth / 2, kHeight, memory))
        << "a frame of another size is drawn into a buffer and stretched";
    PixelBuffer half(kWidth / 2, kHeight);
    half.Clear(Color::red());
    // Column 639 lies beyond the buffer's 320 columns, so it can be red only if the buffer was
    // stretched over the window.
    window->Present(half);
    EXPECT_EQ(Shown().At(kWidth - 1, kHeight / 2), (Color32{255, 0, 0, 255})) << "stretched";
}

}  // namespace
}  // namespace desktoptest
