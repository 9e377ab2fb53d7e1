/*
 * Renders the loading screen without a window and judges the pixels, either directly or after a
 * trip through a PNG file. Positions are worked out from the layout numbers times the screen
 * scale, counted from the lower-left corner, and colours are compared with a small tolerance. The
 * font tests use TtfFonts on their own to check that glyphs leave ink, that measuring agrees with
 * drawing and that a missing font is harmless to the caller.
 */
#include <unistd.h>
#include <filesystem>

#include "desktop_fixture.h"
#include "engine/sdl/desktop.h"
#include "engine/sdl/ttf_fonts.h"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

// The colour is rounded to bytes first, so the tolerance is in steps of 1/255 per channel. Alpha
// is not compared.
bool Near(Color32 p, Color c, int tolerance = 3) {
    Color32 q = Color32::From(c);
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

// Bright pixels (text) inside a screen rectangle.
int BrightPixels(const PixelBuffer& frame, engine::Rect r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            // Samples the middle of the pixel. All three channels must be bright, which keeps out
            // the green fill (red 90) and the blue button (red 70), leaving white text.
            Color32 p = frame.AtScreen({x + 0.5f, y + 0.5f});
            n += p.r > 200 && p.g > 200 && p.b > 200;
        }
    return n;
}

// The process number keeps test runs at the same time from writing to one file.
fs::path TempPng(const std::string& name) {
    return fs::temp_directory_path() /
           ("crew-desktop-" + name + "-" + std::to_string(::getpid()) + ".png");
}

TEST_F(DesktopTest, AScreenshotShowsTheBarSixtyPercentFullAndItsTexts) {
    BuildLoadingScreen(0.6f);
    fs::path png = TempPng("loading");
    std::string error;
    ASSERT_TRUE(Desktop::Screenshot(world, png.string(), 1280, 720, &error)) << error;
    PixelBuffer frame;
    ASSERT_TRUE(Desktop::LoadImage(png.string(), frame, &error)) << error;
    // Removed before the checks on the picture, so that a failed one leaves no file behind.
    fs::remove(png);
    ASSERT_EQ(frame.width(), 1280);
    ASSERT_EQ(frame.height(), 720);

    // 1280/1920 of the layout: the bar is 800 px wide, its middle 80 px below the centre.
    const float scale = 1280.0f / 1920.0f;
    // The bar's middle row is 360 - 80 = 280 pixels from the bottom.
    const float row = 360 - 120 * scale;
    int filled = 0, empty = 0;
    // Walks one row across the picture. Of the bar's 800 pixels about 480 should be fill and 320
    // frame; pixels outside it match neither colour.
    for (int x = 0; x < frame.width(); ++x) {
        Color32 p = frame.AtScreen({x + 0.5f, row});
        filled += Near(p, kFill);
        empty += Near(p, kFrame);
    }
    // Leaves up to 19 pixels for blended edges, and also rules out a division by almost nothing
    // below.
    ASSERT_GT(filled + empty, 780);
    EXPECT_NEAR(static_cast<float>(filled) / static_cast<float>(filled + empty), 0.6f, 0.01f);
    EXPECT_TRUE(Near(frame.AtScreen({5, 5}), kBackground));

    // The title is 200 high around 180 above the centre, so its lower edge is at 80. The
    // percentage is 90 high around 220 below, which puts its lower edge at 265 below.
    engine::Rect title{640 - 700 * scale, 360 + 80 * scale, 1400 * scale, 200 * scale};
    engine::Rect percent{640 - 300 * scale, 360 - 265 * scale, 600 * scale, 90 * scale};
    EXPECT_GT(BrightPixels(frame, title), 1000);
    EXPECT_GT(BrightPixels(frame, percent), 150);
}

TEST_F(DesktopTest, ScreenshotsFollowTheOrientationAndLeaveTheScreenAsItWas) {
    BuildLoadingScreen(1);
    // Differs from the size rendered below, so a screen left at the picture's size would show.
    Screen::SetResolution(1000, 500);
    PixelBuffer wide = Desktop::Render(world, 640, 360);
    EXPECT_EQ(wide.width(), 640);
    EXPECT_EQ(wide.height(), 360);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    int w = Screen::width(), h = Screen::height();
    // The same 640x360 request in portrait gives an upright 360x640 picture: the orientation
    // decides which side is the long one.
    PixelBuffer tall = Desktop::Render(world, 640, 360);
    EXPECT_EQ(tall.width(), 360);
    EXPECT_EQ(tall.height(), 640);
    EXPECT_EQ(Screen::width(), w);
    EXPECT_EQ(Screen::height(), h);
}

TEST_F(DesktopTest, CyrillicAndLatinTextsBothInk) {
    TtfFonts fonts;
    ASSERT_TRUE(fonts.ok()) << "no font at " << TtfFonts::DefaultFontPath();
    EXPECT_TRUE(fonts.HasGlyph(U'Ж'));
    for (const char* text : {"Crew", "Экипаж"}) {
        auto mask = fonts.Render({"", 32, FontStyle::Normal}, text);
        ASSERT_NE(mask, nullptr) << text;
        int ink = 0;
        // Counts pixels that are more than half covered, so faint edges alone do not pass as a
        // glyph.
        for (std::uint8_t a : mask->alpha) ink += a > 128;
        EXPECT_GT(ink, 100) << text;
        // Layout relies on Measure and drawing on Render, so the two widths may differ by rounding
        // only.
        EXPECT_NEAR(static_cast<float>(mask->width),
                    fonts.Measure({"", 32, FontStyle::Normal}, text), 2)
            << text;
    }
    // A bold face is wider than the regular one.
    EXPECT_GT(fonts.Measure({"", 32, FontStyle::Bold}, "Crew Games"),
              fonts.Measure({"", 32, FontStyle::Normal}, "Crew Games"));
}

TEST_F(DesktopTest, AMissingFontDrawsShapesButNoText) {
    // Must exist before the fonts, since the warning is logged while they are constructed.
    LogCapture log;
    TtfFonts fonts("/nonexistent/font.ttf");
    EXPECT_FALSE(fonts.ok());
    EXPECT_EQ(fonts.Render({}, "text"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "/nonexistent/font.ttf"));
}

TEST_F(DesktopTest, AnUnwritablePathIsReported) {
    BuildLoadingScreen(0.5f);
    std::string error;
    EXPECT_FALSE(Desktop::Screenshot(world, "/nonexistent-dir/shot.png", 64, 36, &error));
    // The message has to name the path, so the user can see which file could not be written.
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace desktoptest
