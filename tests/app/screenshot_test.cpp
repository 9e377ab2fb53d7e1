/*
 * Draws the running game and checks the picture itself. The first test steps the loading scene
 * frame by frame, renders it and compares the green part of the bar with the fill amount the game
 * holds. The second plays the same input file twice, without and with debug lines, and counts
 * pure-coloured pixels in each saved picture. Each test works in its own temporary directory and
 * removes it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "engine/render/raster.h"
#include "engine/sdl/desktop.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "support/test_environment.h"

namespace fs = std::filesystem;

namespace {

// The loading scene drawn at 2.1 s: its bar's row is filled as far as the bar's fill amount,
// and the title and percentage have ink.
TEST(Screenshot, LoadingSceneBarAtTwoPointOneSeconds) {
    testsupport::TestEnvironment env;
    fs::path dir = fs::temp_directory_path() / ("crewgames-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    app::AppOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    app::GameApp game(options);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    while (game.world().time().time + 1e-9 < 2.1) ASSERT_TRUE(game.Frame(1.0 / 60, error));

    engine::GameObject* fillObject = game.world().Find("LoadingBarFill");
    ASSERT_NE(fillObject, nullptr);
    float fill = fillObject->GetComponent<engine::Image>()->fillAmount();
    // The bar eases toward the 0.6 it was given at 2.0 s.
    EXPECT_GT(fill, 0.4f);
    EXPECT_LT(fill, 0.6f);

    const int width = 1280, height = 720;
    engine::PixelBuffer pixels = engine::Desktop::Render(game.world(), width, height);
    ASSERT_EQ(pixels.width(), width);
    // The bar's rectangle must be in the same pixels as the rendered picture, so the resolution is
    // switched for this lookup only.
    engine::Screen::SetResolution(width, height);
    engine::Rect bar =
        game.world().Find("LoadingBar")->GetComponent<engine::RectTransform>()->GetScreenRect();
    engine::Screen::ResetToDefaults();
    const float y = bar.y + bar.height / 2;
    const engine::Color32 green = engine::Color32::From(engine::Color::FromRGB(90, 200, 110));
    int filled = 0, total = 0;
    // A pixel is left out at each end, where the edge may cover it only in part, and each one is
    // sampled at its centre.
    for (int x = static_cast<int>(bar.x) + 1; x < static_cast<int>(bar.x + bar.width) - 1; ++x) {
        ++total;
        if (pixels.AtScreen({x + 0.5f, y}) == green) ++filled;
    }
    ASSERT_GT(total, 100);
    // With 400 pixels counted and a fill of 0.5, about 200 must be green, give or take 8.
    EXPECT_NEAR(static_cast<float>(filled) / total, fill, 0.02f);

    int ink = 0;  // white title text above the bar
    // Only the upper half is scanned. Asking for high red and high blue keeps out the bar's green,
    // which has 90 and 110.
    for (int x = 0; x < width; ++x)
        for (int row = 0; row < height / 2; ++row)
            if (pixels.At(x, row).r > 200 && pixels.At(x, row).b > 200) ++ink;
    EXPECT_GT(ink, 500);

    fs::path png = dir / "loading.png";
    ASSERT_TRUE(engine::Desktop::Screenshot(game.world(), png.string(), width, height, &error))
        << error;
    EXPECT_GT(fs::file_size(png), 1000u);
    fs::remove_all(dir);
}

// A screenshot of the round with the debug view on shows the crew's vision rays (pure red, green
// or blue lines, colours nothing else on the ship uses); without it, none.
TEST(Screenshot, TheDebugViewsLinesAreInTheScreenshot) {
    testsupport::TestEnvironment env;
    fs::path dir =
        fs::temp_directory_path() / ("crewgames-shotlines-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "hunt.input") << "5 tap HuntButton\n";
    // Indexed by the bool of the loop: 0 without debug lines, 1 with them.
    int linePixels[2] = {0, 0};
    for (bool lines : {false, true}) {
        app::AppOptions options;
        options.dataDir = (dir / "data").string();
        options.inputFile = (dir / "hunt.input").string();
        options.screenshotFile = (dir / "hunt.png").string();
        // The tap comes at 5 seconds, which leaves six for the round to open and get going before
        // the picture is taken.
        options.screenshotAfter = 11;
        options.debugLines = lines;
        {
            // The inner block destroys the game before its picture is read and before the next run
            // starts on the same data directory.
            app::GameApp game(options);
            std::string error;
            ASSERT_TRUE(game.Start(error)) << error;
            ASSERT_EQ(game.Run(), 0);
        }
        engine::PixelBuffer pixels;
        std::string error;
        ASSERT_TRUE(engine::Desktop::LoadImage(options.screenshotFile, pixels, &error)) << error;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                engine::Color32 p = pixels.At(x, y);
                // Exactly one channel at 255 and the other two at 0 counts as a line: (255, 0, 0)
                // does, but (255, 255, 0) and (255, 10, 0) do not.
                int full = (p.r == 255) + (p.g == 255) + (p.b == 255);
                int none = (p.r == 0) + (p.g == 0) + (p.b == 0);
                if (full == 1 && none == 2) ++linePixels[lines];
            }
    }
    EXPECT_EQ(linePixels[0], 0);
    EXPECT_GT(linePixels[1], 200);
    fs::remove_all(dir);
}

}  // namespace
