#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/third_person_controller.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {

/// A character of radius 0.5 at the origin and a wall whose near face is at x = 1.5.
class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        wall = Solid("Wall", {2, 1, 0}, {1, 2, 20});
        character = world.CreateObject("Player");
        body = character->AddComponent<CharacterController>();
    }

    BoxCollider* Solid(const char* name, Vector3 at, Vector3 size, bool trigger = false) {
        GameObject* go = world.CreateObject(name);
        go->transform().SetPosition(at);
        return go->AddComponentWith<BoxCollider>([&](BoxCollider& b) {
            b.size = size;
            b.isTrigger = trigger;
        });
    }

    Vector3 At() const { return character->transform().position(); }

    World world;
    BoxCollider* wall = nullptr;
    GameObject* character = nullptr;
    CharacterController* body = nullptr;
};

TEST_F(CharacterControllerTest, StopsAtSolidsAndSlidesAlongThem) {
    struct Case {
        Vector3 motion;
        Vector3 want;
    };
    const Case cases[] = {
        {{0.5f, 0, 0}, {0.5f, 0, 0}},  // free
        {{3, 0, 0}, {1.0f, 0, 0}},     // head on: stops with its side on the face
        {{3, 0, 2}, {1.0f, 0, 2}},     // slanting: the part along the wall is kept
        {{-1, 0, -1}, {-1, 0, -1}},    // away from the wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.motion.x << "," << c.motion.z);
        character->transform().SetPosition({});
        body->Move(c.motion);
        EXPECT_NEAR(At().x, c.want.x, 0.01f);
        EXPECT_NEAR(At().z, c.want.z, 0.01f);
        EXPECT_NEAR(At().y, 0, 1e-4f);
    }
}

TEST_F(CharacterControllerTest, TriggersAndItsOwnCollidersDoNotBlock) {
    wall->isTrigger = true;
    GameObject* own = world.CreateObject("OwnSensor", &character->transform());
    own->AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = 0.4f; });
    own->transform().localPosition = {0.6f, 1, 0};
    body->Move({4, 0, 0});
    EXPECT_NEAR(At().x, 4, 1e-4f);
}

TEST_F(CharacterControllerTest, SwitchedOffItDoesNotMove) {
    body->SetEnabled(false);
    EXPECT_EQ(body->Move({1, 0, 0}), Vector3::zero());
    EXPECT_EQ(At(), Vector3::zero());
    body->SetEnabled(true);
    character->SetActive(false);
    EXPECT_EQ(body->Move({1, 0, 0}), Vector3::zero());
    character->SetActive(true);
    body->Move({1, 0, 0});
    EXPECT_NEAR(At().x, 1, 1e-4f);
}

TEST_F(CharacterControllerTest, TheCapsuleFollowsCentreHeightAndScale) {
    character->transform().SetPosition({1, 0, 2});
    character->transform().localScale = {2, 1, 2};
    body->center = {0, 2, 0};
    body->height = 4;
    WorldShape s = body->worldShape();
    EXPECT_NEAR(s.radius, 1, 1e-5f);
    // Height 4 less the two caps of radius 1 leaves a segment of 2 about the centre.
    EXPECT_NEAR(Vector3::Distance(s.a, {1, 3, 2}), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(s.b, {1, 1, 2}), 0, 1e-5f);
    // Shorter than its width: a sphere at the centre.
    body->height = 1;
    s = body->worldShape();
    EXPECT_NEAR(Vector3::Distance(s.a, {1, 2, 2}), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(s.b, {1, 2, 2}), 0, 1e-5f);
}

// ---- the third-person walker ------------------------------------------------------------------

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
        walker->movingChanged.Subscribe([this](bool m) { changes.push_back(m); });
    }
    ~ThirdPersonTest() override {
        // The world outlives `changes`; its teardown ends the walk once more.
        walker->movingChanged.Clear();
        Input::Reset();
    }

    Animator* animator = nullptr;
    ThirdPersonController* walker = nullptr;
    std::vector<bool> changes;
};

TEST_F(ThirdPersonTest, KeysWalkAtMoveSpeedAndFaceTheWay) {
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
    world.RunFrames(25, 0.02);
    EXPECT_NEAR(At().z, 2, 1e-3f);
    EXPECT_NEAR(character->transform().eulerAngles().y, 0, 0.01f);

    Input::ReportKey(KeyCode::W, false);
    world.RunFrames(2, 0.02);
    EXPECT_FALSE(walker->isMoving());
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ThirdPersonTest, TurnsAtTurnSpeed) {
    walker->turnSpeed = 90;              // a quarter turn takes one second
    Input::ReportKey(KeyCode::A, true);  // facing 0 (+z), walking towards -x (-90)
    world.RunFrames(25, 0.02);
    EXPECT_NEAR(character->transform().eulerAngles().y, 360 - 45, 0.5f);
    world.RunFrames(50, 0.02);
    EXPECT_NEAR(character->transform().eulerAngles().y, 270, 0.01f);
}

TEST_F(ThirdPersonTest, SwitchedOffItHoldsStillAndEndsTheWalk) {
    Input::ReportKey(KeyCode::D, true);
    world.RunFrames(10, 0.02);
    float x = At().x;
    walker->SetEnabled(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    animator->SetFloat("Speed", 0);
    world.RunFrames(10, 0.02);
    EXPECT_EQ(At().x, x);
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    walker->SetEnabled(true);
    world.RunFrames(10, 0.02);
    EXPECT_GT(At().x, x + 0.3f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(ThirdPersonTest, AStickSteersWithItsTilt) {
    Screen::ResetToDefaults();
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = world.CreateObject("Stick", &canvas->transform());
    RectTransform& rt = UiLayout::EnsureRectTransform(*go);
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {200, 200};
    go->AddComponent<Image>();
    walker->joystick = go->AddComponent<Joystick>();

    EventSystem::Current().PointerDown({100, 100});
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
    EXPECT_NEAR(At().x, 1, 0.01f);
    EXPECT_NEAR(animator->GetFloat("Speed"), 0, 0.05f);
}

}  // namespace
