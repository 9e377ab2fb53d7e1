#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

/// A stick of 200x200 screen pixels whose centre is at (200, 200), under an unscaled canvas, with
/// a handle anchored at its centre.
class JoystickTest : public testsupport::EnvironmentTest {
protected:
    JoystickTest() {
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = world.CreateObject("Stick", &canvas->transform());
        RectTransform& rt = UiLayout::EnsureRectTransform(*go);
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {100, 100};
        rt.sizeDelta = {200, 200};
        go->AddComponent<Image>();
        GameObject* knob = world.CreateObject("Knob", &go->transform());
        handle = &UiLayout::EnsureRectTransform(*knob);
        handle->sizeDelta = {60, 60};
        stick = go->AddComponent<Joystick>();
        stick->handle = handle;
    }

    static void ExpectDirection(Vector2 got, Vector2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
    }

    World world;
    Joystick* stick = nullptr;
    RectTransform* handle = nullptr;
    EventSystem& events() { return EventSystem::Current(); }
};

TEST_F(JoystickTest, DragReportsTheOffsetFromTheCentreOverTheRadius) {
    struct Case {
        Vector2 press;
        Vector2 drag;
        float deadZone;
        float handleRange;
        Vector2 want;
    };
    const Case cases[] = {
        {{200, 200}, {250, 200}, 0, 1, {0.5f, 0}},
        {{200, 200}, {200, 140}, 0, 1, {0, -0.6f}},
        {{200, 200}, {260, 280}, 0, 1, {0.6f, 0.8f}},
        // Beyond the rim, even off the control: cut to length 1.
        {{200, 200}, {700, 200}, 0, 1, {1, 0}},
        {{200, 200}, {500, 600}, 0, 1, {0.6f, 0.8f}},
        // Inside the dead zone nothing, just outside it the plain value.
        {{200, 200}, {215, 200}, 0.2f, 1, {0, 0}},
        {{200, 200}, {225, 200}, 0.2f, 1, {0.25f, 0}},
        // A handle range of a half reaches full tilt at half the radius.
        {{200, 200}, {225, 200}, 0, 0.5f, {0.5f, 0}},
        // The press itself counts, before any drag.
        {{150, 200}, {150, 200}, 0, 1, {-0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag to " << c.drag.x << "," << c.drag.y);
        stick->deadZone = c.deadZone;
        stick->handleRange = c.handleRange;
        ASSERT_EQ(events().PointerDown(c.press).outcome, TapOutcome::Pressed);
        events().PointerMove(c.drag);
        EXPECT_TRUE(stick->isHeld());
        ExpectDirection(stick->Direction(), c.want);
        EXPECT_NEAR(stick->Horizontal(), c.want.x, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), c.want.y, 1e-4f);
        events().PointerUp(c.drag);
        EXPECT_FALSE(stick->isHeld());
        ExpectDirection(stick->Direction(), {0, 0});
    }
}

TEST_F(JoystickTest, HandleFollowsTheDirectionAndReturnsOnRelease) {
    events().PointerDown({200, 200});
    events().PointerMove({260, 280});
    EXPECT_NEAR(handle->anchoredPosition.x, 60, 1e-3f);
    EXPECT_NEAR(handle->anchoredPosition.y, 80, 1e-3f);
    events().PointerUp({260, 280});
    EXPECT_EQ(handle->anchoredPosition, (Vector2{0, 0}));
}

TEST_F(JoystickTest, KeysDriveItWhileNoFingerHoldsIt) {
    EXPECT_FALSE(stick->isHeld());
    Input::ReportKey(KeyCode::D, true);
    world.Step(0.02);
    ExpectDirection(stick->Direction(), {1, 0});
    EXPECT_TRUE(stick->isHeld()) << "a steer key holds it";
    EXPECT_FALSE(stick->isDragged());
    Input::ReportKey(KeyCode::UpArrow, true);
    world.Step(0.02);
    // A diagonal is as long as a straight push.
    ExpectDirection(stick->Direction(), {0.70710678f, 0.70710678f});

    // A finger wins over the keys, and the keys come back when it lifts.
    events().PointerDown({200, 200});
    events().PointerMove({200, 150});
    ExpectDirection(stick->Direction(), {0, -0.5f});
    events().PointerUp({200, 150});
    ExpectDirection(stick->Direction(), {0.70710678f, 0.70710678f});

    stick->useKeyboard = false;
    ExpectDirection(stick->Direction(), {0, 0});
    EXPECT_FALSE(stick->isHeld()) << "keys not used: only a finger holds it";
    stick->useKeyboard = true;
    Input::ReportKey(KeyCode::D, false);
    Input::ReportKey(KeyCode::UpArrow, false);
    world.Step(0.02);
    EXPECT_FALSE(stick->isHeld()) << "the last key let go is a release";

    // Opposite keys cancel the direction but the stick is still held.
    Input::ReportKey(KeyCode::A, true);
    Input::ReportKey(KeyCode::RightArrow, true);
    world.RunFrames(2);  // one press per frame
    ExpectDirection(stick->Direction(), {0, 0});
    EXPECT_TRUE(stick->isHeld());
    stick->SetEnabled(false);
    EXPECT_FALSE(stick->isHeld()) << "switched off, nothing holds it";
    Input::ReportKey(KeyCode::A, false);
    Input::ReportKey(KeyCode::RightArrow, false);
}

TEST_F(JoystickTest, DisablingOrLockingItDropsTheDrag) {
    events().PointerDown({200, 200});
    events().PointerMove({300, 200});
    ExpectDirection(stick->Direction(), {1, 0});

    stick->SetEnabled(false);
    ExpectDirection(stick->Direction(), {0, 0});
    stick->SetEnabled(true);
    // The finger that was down before does not count again: it never pressed this enable.
    events().PointerMove({300, 200});
    ExpectDirection(stick->Direction(), {0, 0});
    events().PointerUp({300, 200});

    events().PointerDown({200, 200});
    events().PointerMove({100, 200});
    stick->interactable = false;
    ExpectDirection(stick->Direction(), {0, 0});
    world.Step(0.02);
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(JoystickTest, PressOutsideTheStickDoesNotTakeIt) {
    EXPECT_EQ(events().PointerDown({900, 900}).outcome, TapOutcome::World);
    events().PointerMove({250, 200});
    EXPECT_FALSE(stick->isHeld());
    ExpectDirection(stick->Direction(), {0, 0});
}

}  // namespace
