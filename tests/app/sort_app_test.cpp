/*
 * Plays the box puzzle from the hub: one level solved, the way home, then a second start on the
 * same data. TapBox calls a box's own handler and steps one frame, while Tap works by object name.
 * The steps build on each other, because the level stored in the first run is what the second one
 * reads back.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "engine/store/player_prefs.h"
#include "games/box_sort/board/box.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/scenes/sort_scene.h"

namespace {

using namespace engine;

class SortApp : public apptest::AppTest {
protected:
    SortApp() : AppTest("sort") {}

    void TapBox(const char* name) {
        GameObject* go = world().Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<box_sort::Box>()->OnTap();
        world().Step(apptest::kFrame);
    }
};

TEST_F(SortApp, TheHubOpensThePuzzleInPortraitAndHomeReturnsWithTheLevelKept) {
    StartToHub();
    Tap("SortButton");
    ASSERT_TRUE(WaitForScene(box_sort::kSortScene, 5));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_LT(Screen::width(), Screen::height());
    EXPECT_EQ(world().loadedScenes().size(), 1u) << "the hub was unloaded";
    Tap("Accept");  // the puzzle's ad manager asks first

    TapBox("Box1");
    TapBox("Box0");
    // The stored level counts from zero: the 1 kept here is what the label shows as "Level 2"
    // below.
    EXPECT_EQ(SecurePrefs::GetInt(box_sort::GameManager::kLevelKey), 1);
    world().RunFor(2.1, apptest::kFrame);
    Tap("NextLevelButton");
    ASSERT_TRUE(WaitForScene(box_sort::kSortScene, 2));
    EXPECT_EQ(Label("LevelText"), "Level 2");
    Tap("MenuButton");
    Tap("HomeButton");
    ASSERT_TRUE(WaitForScene(box_sort::kMenu2Scene, 5));
    EXPECT_GT(Screen::width(), Screen::height()) << "the hub turns back to landscape";
    // The level belongs in SecurePrefs alone, so the plain store must not hold its key.
    EXPECT_FALSE(PlayerPrefs::HasKey(box_sort::GameManager::kLevelKey));

    // A new run on the same data finds the level reached.
    StartToHub();
    EXPECT_EQ(SecurePrefs::GetInt(box_sort::GameManager::kLevelKey), 1);
    Tap("SortButton");
    ASSERT_TRUE(WaitForScene(box_sort::kSortScene, 5));
    EXPECT_EQ(Label("LevelText"), "Level 2");
}

}  // namespace
