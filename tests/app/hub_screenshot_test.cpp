#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/build_list.h"
#include "app/game_app.h"
#include "engine/render/camera.h"
#include "engine/render/raster.h"
#include "engine/sdl/desktop.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "games/hub_hunt/customization/crew_catalog.h"
#include "games/hub_hunt/scenes/hub_scene.h"
#include "support/test_environment.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

bool Near(Color32 p, Color c) {
    Color32 q = Color32::From(c);
    return std::abs(p.r - q.r) <= 2 && std::abs(p.g - q.g) <= 2 && std::abs(p.b - q.b) <= 2;
}

// Screen pixels of the crewmember's belly (below the visor) and of a point just inside a UI
// object's lower-left corner (clear of its label), for a frame of the screenshot's size.
Vector2 BellyOnScreen(World& world) {
    Screen::SetResolution(kWidth, kHeight);
    Transform& t = world.Find("Player")->transform();
    Vector3 p = Camera::main()->WorldToScreenPoint(t.position() + Vector3{-0.16f, 0, -0.08f});
    return {p.x, p.y};
}
Vector2 InsideCorner(World& world, const char* name) {
    Screen::SetResolution(kWidth, kHeight);
    Rect r = world.Find(name)->GetComponent<RectTransform>()->GetScreenRect();
    return {r.x + 6, r.y + 6};
}

// The hub and its store as the desktop player draws them, written to PNG files and read back:
// the crewmember stands in its worn colour, then at the store in the colour it previews.
TEST(HubScreenshot, HubAndStoreShowTheCrewmemberInItsColour) {
    testsupport::TestEnvironment env;
    fs::path dir = fs::temp_directory_path() / ("crewgames-hubshot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        app::AppOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        app::GameApp game(options);
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        World& world = game.world();
        ASSERT_TRUE(world.RunUntil(
            [&] { return world.GetActiveScene()->name() == hub_hunt::kHubScene; }, 6, 1.0 / 60));
        world.RunFor(0.5, 1.0 / 60);

        fs::path hubPng = dir / "hub.png";
        ASSERT_TRUE(Desktop::Screenshot(world, hubPng.string(), kWidth, kHeight, &error)) << error;
        PixelBuffer hub;
        ASSERT_TRUE(Desktop::LoadImage(hubPng.string(), hub, &error)) << error;
        EXPECT_TRUE(Near(hub.AtScreen(BellyOnScreen(world)), hub::CrewColors()[0].color));
        EXPECT_TRUE(
            Near(hub.AtScreen(InsideCorner(world, "ShopButton")), Color::FromRGB(236, 160, 40)));

        std::string why;
        ASSERT_TRUE(app::TapObjectByName("ShopButton", why)) << why;
        world.RunFor(2.5, 1.0 / 60);
        ASSERT_TRUE(app::TapObjectByName("NextColorButton", why)) << why;
        world.RunFor(0.5, 1.0 / 60);

        fs::path storePng = dir / "store.png";
        ASSERT_TRUE(Desktop::Screenshot(world, storePng.string(), kWidth, kHeight, &error))
            << error;
        PixelBuffer store;
        ASSERT_TRUE(Desktop::LoadImage(storePng.string(), store, &error)) << error;
        Vector2 belly = BellyOnScreen(world);
        EXPECT_TRUE(Near(store.AtScreen(belly), hub::CrewColors()[1].color));
        EXPECT_NEAR(belly.x, kWidth / 2.0f, kWidth * 0.05f) << "the store view centres on it";
        EXPECT_TRUE(
            Near(store.AtScreen(InsideCorner(world, "BuyButton")), Color::FromRGB(60, 170, 90)));
    }
    Screen::ResetToDefaults();
    fs::remove_all(dir);
}

}  // namespace
