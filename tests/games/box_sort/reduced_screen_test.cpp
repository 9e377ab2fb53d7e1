/*
 * Plays the puzzle with the reduced screen, which a service setting selects. The tests open a
 * level, click buttons by name or tap boxes, and read the outcome from UIManager, the secure
 * store, the boxes on the board and the sound and vibration counts. They also cover going home, a
 * second controller in the scene and what follows a won level.
 */
#include <gtest/gtest.h>

#include "engine/audio/sound_events.h"
#include "engine/platform/handheld.h"
#include "engine/platform/service_settings.h"
#include "engine/pool/object_pool.h"
#include "engine/ui/event_system.h"
#include "games/box_sort/scene_loader.h"
#include "games/box_sort/scenes/sort_sounds.h"
#include "games/box_sort/screens/ui_manager.h"
#include "sort_fixture.h"

using namespace engine;
using namespace box_sort;
using boxsorttest::SortTest;
using Minigames::Skarnvale::Scripts::UIManager;

namespace {

/// The puzzle scene with the reduced screen.
class ReducedScreenTest : public SortTest {
protected:
    // Done in the constructor so that the setting is there before a test calls Open.
    ReducedScreenTest() { ServiceSettings::Set(SortSceneOptions::kScreenSetting, "reduced"); }

    // Searched again on each call, because a replay builds the level anew and a pointer from
    // before it must not be relied on.
    UIManager* Ui() { return world.FindObjectOfType<UIManager>(); }
    void Click(const char* name) {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(EventSystem::Current().ClickByName(name).ok()) << name;
        world.Step(kFrame);
    }
};

TEST_F(ReducedScreenTest, OnlyTheMenuAndItsSwitchesWhichStartOnWhateverTheStoreHolds) {
    secure.SetBool(GameManager::kSoundKey, false);
    secure.SetBool(GameManager::kVibrateKey, false);
    Open(3);
    UIManager* ui = Ui();
    ASSERT_NE(ui, nullptr);
    for (const char* absent : {"LevelText", "RewindButton", "WatchVideoButton", "WinningCanvas",
                               "RatingPanel", "GUIManagerPanel"})
        EXPECT_EQ(world.Find(absent), nullptr) << absent;
    // Sprite 1 shows a switch that is on and sprite 0 one that is off, so both start on although
    // the store holds false.
    EXPECT_EQ(ui->soundImg->sprite, ui->soundImgSprite[1]);
    EXPECT_EQ(ui->vibrateImg->sprite, ui->vibrateImgSprite[1]);
    for (auto& source : ui->allSound) EXPECT_EQ(source->volume, 1);

    Click("MenuButton");
    EXPECT_EQ(SoundEvents::Count(kSortSounds.Click), 1);
    EXPECT_TRUE(ui->menuPanel->activeSelf());

    Click("SoundButton");
    EXPECT_FALSE(ui->isSoundTurnOn);
    EXPECT_FALSE(secure.GetBool(GameManager::kSoundKey, true));
    EXPECT_EQ(ui->soundImg->sprite, ui->soundImgSprite[0]);
    for (auto& source : ui->allSound) EXPECT_EQ(source->volume, 0);
    Click("SoundButton");  // its click is silent: sound was off
    // The key held false before, so true here means that the click saved it.
    EXPECT_TRUE(secure.GetBool(GameManager::kSoundKey, false));
    for (auto& source : ui->allSound) EXPECT_EQ(source->volume, 1);
    // Two sounds: the menu click and the first sound click, made while sound was still on.
    EXPECT_EQ(SoundEvents::Count(kSortSounds.Click), 2);

    Click("VibrateButton");
    EXPECT_FALSE(ui->canVibrate);
    EXPECT_FALSE(secure.GetBool(GameManager::kVibrateKey, true));
    EXPECT_EQ(ui->vibrateImg->sprite, ui->vibrateImgSprite[0]);
    Click("VibrateButton");
    EXPECT_TRUE(secure.GetBool(GameManager::kVibrateKey, false));

    // The free extra box, once a level.
    Click("AddBoxButton");
    // The second click must add nothing: four boxes become five, not six.
    Click("AddBoxButton");
    EXPECT_EQ(Boxes().size(), 5u);
    Click("ReplayButton");
    Settle();
    EXPECT_EQ(Boxes().size(), 4u) << "the same level built again";
    ASSERT_NE(Ui(), nullptr);
    EXPECT_TRUE(Ui()->isSoundTurnOn) << "never loaded from the store";
}

TEST_F(ReducedScreenTest, NoExtraBoxOnTheTutorialAndHomeGoesToTheMenu) {
    Open(0);
    Ui()->AddOneBox();
    EXPECT_EQ(Boxes().size(), 2u);

    // The Ref turns false once its object is destroyed, which shows that going home removes the ad
    // manager.
    Ref<GameObject> ads = &services::AdManager::Instance->gameObject();
    Click("MenuButton");
    Click("HomeButton");
    world.RunFrames(10, kFrame);
    EXPECT_FALSE(ads);
    EXPECT_NE(world.GetSceneByName(kMenu2Scene), nullptr);
    EXPECT_EQ(world.GetSceneByName(kSortScene), nullptr);
}

TEST_F(ReducedScreenTest, HomeWithoutALoaderTearsNothingDown) {
    Open(3);
    Ref<GameObject> ads = &services::AdManager::Instance->gameObject();
    // The loader must be looked for before the teardown starts; otherwise a failed trip home would
    // leave the player on this screen without its services.
    DestroyImmediate(&Scene_Loader::Instance()->gameObject());
    Ui()->OnHomeButtonClicked();
    world.Step(kFrame);
    EXPECT_TRUE(ads);
    EXPECT_EQ(log.Count(LogLevel::Error, Scene_Loader::kNotFound), 1);
}

TEST_F(ReducedScreenTest, ItNeverBecomesTheFullControllerAndIsRefusedBesideOne) {
    Open(3);
    UIManager* ui = Ui();
    ASSERT_NE(ui, nullptr) << "alone, it stays";
    GUIManager* made = GUIManager::Instance();
    // The two classes are compared through their common base. Asking for the full controller made
    // a new object instead of returning the reduced screen.
    EXPECT_NE(static_cast<Component*>(made), static_cast<Component*>(ui));
    EXPECT_EQ(made->gameObject().name(), "GUIManager");
    EXPECT_EQ(log.Count("Two singletons at a time!"), 0);

    // Beside a full controller it is refused.
    Ref<GameObject> second = world.CreateObject("SecondUIManager");
    second->AddComponent<UIManager>();
    world.Step(kFrame);
    // The whole object is gone, not just the refused component.
    EXPECT_FALSE(second);
    EXPECT_EQ(log.Count(LogLevel::Error, "Two singletons at a time!"), 1);
}

TEST_F(ReducedScreenTest, ALevelWonClearsTheBoardTwoSecondsLaterWithoutAnError) {
    Open(0);
    // Lifts the single figure out of the second box and drops it on the three in the first, which
    // completes the tutorial. The new level is stored at once, before the board is cleared.
    Tap(1);
    Tap(0);
    EXPECT_EQ(GameManager::Instance()->currentLevel, 1);
    EXPECT_EQ(secure.GetInt(GameManager::kLevelKey), 1);
    world.RunFor(2.1, kFrame);
    EXPECT_EQ(ObjectPool::SpawnedCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    EXPECT_EQ(world.Find("WinningCanvas"), nullptr);
    world.RunFor(0.5, kFrame);
    EXPECT_EQ(Handheld::vibrationCount(), 1);

    // The menu's replay builds the next level: the stored level has already advanced.
    Click("MenuButton");
    Click("ReplayButton");
    Settle();
    EXPECT_EQ(GameManager::Instance()->currentLevel, 1);
    // Four boxes, where the tutorial has two, so it is level 1 that was built.
    EXPECT_EQ(Boxes().size(), 4u);
}

}  // namespace
