/*
 * Walks a character with reported keys or a screen joystick and reads back its position, heading,
 * animator speed and moving events. Input is reported first and takes effect when the world runs
 * frames, mostly of 0.02 s, so distances follow from speed times frames times 0.02. The fixture
 * supplies the character, a wall and the world; the wall is switched off unless a test wants it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/character/third_person_controller.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/character_fixture.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui.h"

using namespace engine;
using charactertest::CharacterControllerTest;

namespace {

// The least an animator needs here: the float that the walker writes its speed to, and one state
// to be in.
std::shared_ptr<AnimatorController> SpeedController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed");
    c->AddState("Idle", AnimationClip("Idle", 1, true));
    return c;
}

class ThirdPersonTest : public CharacterControllerTest {
protected:
    ThirdPersonTest() {
        wall->gameObject().SetActive(false);
        animator = character->AddComponent<Animator>();
        animator->runtimeAnimatorController = SpeedController();
        walker = character->AddComponentWith<ThirdPersonController>(
            [](ThirdPersonController& w) { w.MoveSpeed = 2; });
        // Records every start and end of a walk in order, so a test can also see changes that
        // should not have happened.
        walker->movingChanged.Subscribe([this](bool m) { changes.push_back(m); });
    }
    ~ThirdPersonTest() override {
        // The world outlives `changes`; its teardown ends the walk once more.
        walker->movingChanged.Clear();
        // Input is global, so a key left down would keep walking in the next test.
        Input::Reset();
    }

    Animator* animator = nullptr;
    ThirdPersonController* walker = nullptr;
    std::vector<bool> changes;
};

TEST_F(ThirdPersonTest, KeysWalkAtMoveSpeedAndFaceTheWay) {
    // Zero means turning at once, so the heading is exact however few frames have run.
    walker->turnSpeed = 0;
    Input::ReportKey(KeyCode::D, true);
    world.RunFrames(50, 0.02);  // 1 s of game time
    EXPECT_NEAR(At().x, 2, 1e-3f);
    EXPECT_NEAR(At().z, 0, 1e-4f);
    EXPECT_NEAR(character->transform().eulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(animator->GetFloat("Speed"), 2, 1e-3f);
    EXPECT_TRUE(walker->isMoving());

    Input::ReportKey(KeyCode::D, false);
    Input::ReportKey(KeyCode::W, true);
    walker->MoveSpeed = 4;
    // Half a second at the new speed of 4 gives 2 units; the changed speed applies in mid-walk.
    world.RunFrames(25, 0.02);
    EXPECT_NEAR(At().z, 2, 1e-3f);
    EXPECT_NEAR(character->transform().eulerAngles().y, 0, 0.01f);

    Input::ReportKey(KeyCode::W, false);
    world.RunFrames(2, 0.02);
    EXPECT_FALSE(walker->isMoving());
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    // Swapping D for W between two frames is one walk, so there is no false and true in between.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ThirdPersonTest, TurnsAtTurnSpeed) {
    walker->turnSpeed = 90;              // a quarter turn takes one second
    Input::ReportKey(KeyCode::A, true);  // facing 0 (+z), walking towards -x (-90)
    world.RunFrames(25, 0.02);
    // Half a second turns it by 45 degrees to -45, which eulerAngles reports as 315.
    EXPECT_NEAR(character->transform().eulerAngles().y, 360 - 45, 0.5f);
    world.RunFrames(50, 0.02);
    // The remaining 45 degrees need half of this second; the turn then stops at the heading
    // without overshooting.
    EXPECT_NEAR(character->transform().eulerAngles().y, 270, 0.01f);
}

TEST_F(ThirdPersonTest, SwitchedOffItHoldsStillAndEndsTheWalk) {
    Input::ReportKey(KeyCode::D, true);
    world.RunFrames(10, 0.02);
    float x = At().x;
    walker->SetEnabled(false);
    // The walk ends within SetEnabled itself, before any frame has run.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Cleared by hand so that a write from the disabled walker would show.
    animator->SetFloat("Speed", 0);
    world.RunFrames(10, 0.02);
    EXPECT_EQ(At().x, x);
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    walker->SetEnabled(true);
    world.RunFrames(10, 0.02);
    // D is still held, so the walk resumes by itself: 0.2 s at speed 2 is about 0.4.
    EXPECT_GT(At().x, x + 0.3f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(ThirdPersonTest, AStickSteersWithItsTilt) {
    Screen::ResetToDefaults();
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = world.CreateObject("Stick", &canvas->transform());
    RectTransform& rt = UiLayout::EnsureRectTransform(*go);
    // Puts the stick's lower left corner at the screen's, so its centre is at (100, 100).
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {200, 200};
    go->AddComponent<Image>();
    walker->joystick = go->AddComponent<Joystick>();

    EventSystem::Current().PointerDown({100, 100});
    // 50 of the 100 units from centre to edge, hence half of speed 2 and 1 unit walked in the
    // second.
    EventSystem::Current().PointerMove({100, 50});  // half tilt, down the screen: -z
    world.RunFrames(50, 0.02);
    EXPECT_NEAR(At().z, -1, 1e-3f);
    EXPECT_NEAR(At().x, 0, 1e-4f);
    EXPECT_NEAR(animator->GetFloat("Speed"), 1, 1e-3f);
}

TEST_F(ThirdPersonTest, AWallStopsTheWalkAndTheSpeedReadsWhatWasWalked) {
    wall->gameObject().SetActive(true);
    Input::ReportKey(KeyCode::D, true);
    world.RunFrames(100, 0.02);
    // Unhindered, 2 s at speed 2 would have reached x = 4.
    EXPECT_NEAR(At().x, 1, 0.01f);
    EXPECT_NEAR(animator->GetFloat("Speed"), 0, 0.05f);
}

}  // namespace
