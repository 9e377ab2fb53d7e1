/*
 * Plays the pet scene in the running app and checks what reaches the screen and the store. Both
 * tests get there by way of the hub, tapping its button and waiting for the scene to change. One
 * then reads pixels back from a saved screenshot, and the other goes home and parses the stored
 * record.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app_fixture.h"
#include "engine/sdl/desktop.h"
#include "engine/ui/rect_transform.h"
#include "games/pet/needs/progress_bar.h"
#include "games/pet/sound/sound_controller.h"
#include "games/scene_names.h"

namespace apptest {
namespace {

class PetApp : public AppTest {
protected:
    PetApp() : AppTest("pet") {}

    void OpenPet() {
        StartToHub();
        Tap("PetButton");
        ASSERT_TRUE(WaitForScene(games::kPetScene, 5));
    }
    /// A pixel just inside a UI object's rectangle, `fraction` of the way along it, on a frame
    /// of the screenshot's size.
    static Vector2 Along(World& world, const char* name, float fraction) {
        // The rectangle depends on the current resolution, so the screenshot's size is set for the
        // lookup and 1920 x 1080 afterwards. With x 100 and width 200, a fraction of 0.2 gives
        // 140.
        Screen::SetResolution(1280, 720);
        Rect r = world.Find(name)->GetComponent<RectTransform>()->GetScreenRect();
        Vector2 p{r.x + r.width * fraction, r.y + r.height / 2};
        Screen::SetResolution(1920, 1080);
        return p;
    }
};

// The pet scene three seconds in, as the desktop player draws it: each bar filled in its colour
// up to its start-up fill of 0.3 and empty beyond.
TEST_F(PetApp, TheScreenshotShowsFourBarsFilledToTheirStartUpFill) {
    OpenPet();
    world().RunFor(3, kFrame);
    std::filesystem::path png = dir / "pet.png";
    std::string error;
    ASSERT_TRUE(Desktop::Screenshot(world(), png.string(), 1280, 720, &error)) << error;
    PixelBuffer shot;
    ASSERT_TRUE(Desktop::LoadImage(png.string(), shot, &error)) << error;
    const struct {
        const char* bar;
        Color color;
    } bars[] = {{"EatBar", Color::FromRGB(240, 150, 60)},
                {"GasBar", Color::FromRGB(120, 200, 90)},
                {"SleepBar", Color::FromRGB(130, 120, 230)},
                {"O2Bar", Color::FromRGB(80, 190, 230)}};
    // The two samples lie on either side of the 0.3 fill: 0.2 must show the bar's colour and 0.5
    // the empty background, with room for a small change in between.
    for (const auto& b : bars) {
        EXPECT_TRUE(Near(shot.AtScreen(Along(world(), b.bar, 0.2f)), b.color)) << b.bar;
        EXPECT_TRUE(Near(shot.AtScreen(Along(world(), b.bar, 0.5f)), Color::FromRGB(50, 56, 80)))
            << b.bar;
    }
}

TEST_F(PetApp, HomeStoresTheBarsAndTheBoardOutlivesItsMixesHarmlessly) {
    OpenPet();
    auto* eat = world().Find("EatBarFill")->GetComponent<pet::ProgressBar>();
    ASSERT_NE(eat, nullptr);
    EXPECT_NEAR(eat->Fill(), 0.3f, 1e-3);
    // The second of play lets the bars rise above 0.3, which the stored fills are compared with
    // below.
    world().RunFor(1, kFrame);
    Tap("PetHomeButton");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHubScene, 8));
    auto record = nlohmann::json::parse(game->store().GetString("UserData"));
    auto items = record["ProgressItems"]["$values"];
    ASSERT_EQ(items.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]["TypePopup"], static_cast<int>(i));
        EXPECT_GT(items[i]["Fill"].get<float>(), 0.3f);
    }
    EXPECT_EQ(game->store().GetInt("FirstLaunch"), 4);

    auto* board = pet::Managers::SoundController::Instance.get();
    ASSERT_NE(board, nullptr) << "the board survives the scene";
    EXPECT_EQ(board->CatBackground(), nullptr);
    // Nothing is checked after this call: the test passes if it returns normally with the scene
    // gone.
    pet::Managers::SoundController::Call(&pet::Managers::SoundController::GetMoney);
}

}  // namespace
}  // namespace apptest
