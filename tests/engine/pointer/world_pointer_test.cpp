// Pointer events on world objects, reported the way the backends report them and delivered in
// the next frame, in both ways a scene lies on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/pointer/pointer.h"
#include "engine/pointer/world_pointer.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// Recorder components live inside a World and have no reference to the fixture, so they write
// through this pointer. The fixture points it at its own list in the constructor and clears it
// once its world is gone; a Recorder must not be called outside that span, since Note doesn't
// check for null.
std::vector<std::string>* gLog = nullptr;

// Turns each call into "name:what", such as "A:down", so that one list shows both which object
// heard an event and in what order.
struct Recorder : Component, PointerHandler {
    void Note(const char* what) { gLog->push_back(gameObject().name() + ":" + what); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
    void OnDrag(const PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("end"); }
};

// Stores copies of the event data, because the handler only gets a reference. Three of the calls
// share one list, so a press, one drag and a release land at indices 0, 1 and 2.
struct Keeper : Component, PointerHandler {
    std::vector<PointerEventData> events;
    void OnPointerDown(const PointerEventData& e) override { events.push_back(e); }
    void OnDrag(const PointerEventData& e) override { events.push_back(e); }
    void OnPointerUp(const PointerEventData& e) override { events.push_back(e); }
};

// The camera looks at plane point (0, 0) with 108 pixels per unit on the 1920x1080 screen, so
// plane x maps to screen x 960 + 108 x. "A" is a unit box at plane (0, 0); "B" the same at
// (0.4, 0), overlapping A's right part and farther from the viewer; both are drawn through the
// camera whatever their depth, so the camera sits between them.
constexpr float kPixelsPerUnit = 108;
// For example, plane x 0.3 gives 960 + 0.3 * 108 = 992.4. Screen y grows upward like plane y, so
// plane y 1 gives 648.
Vector2 OnScreen(float planeX, float planeY = 0) {
    return {960 + planeX * kPixelsPerUnit, 540 + planeY * kPixelsPerUnit};
}

// Tap reports a press and a release at one point within a single frame. DestroyA involves no
// pointer report, so the action's plane point goes unused.
enum class Step { Down, Move, Up, Tap, DestroyA };
struct Action {
    Step step;
    float planeX = 0;
    float planeY = 0;
};

// A row of the table: the scene's variations, the actions played in it and the whole log expected
// at the end. The flags come last with defaults, so a row spells out only those up to the last one
// it needs.
struct Case {
    const char* name;
    std::vector<Action> actions;
    std::vector<std::string> heard;
    bool bNearer = false;       // B in front of A instead of behind it
    bool uiOverA = false;       // a button over A's centre
    bool aOverUi = false;       // A hears presses where the user interface covers the point
    bool passiveFront = false;  // a collider without handlers in front of A
};

class WorldPointerTest : public testsupport::EnvironmentTestWithParam<Projection> {
protected:
    WorldPointerTest() { gLog = &heard; }
    // The world goes first, while the log can still take a call from a handler. Left to member
    // destruction, the list would die before the world, because it is declared after it.
    ~WorldPointerTest() override {
        world.reset();
        gLog = nullptr;
    }

    // A point of the plane at a nearness to the viewer (greater is nearer).
    Vector3 At(float planeX, float planeY, float nearness) const {
        // The two projections count depth in opposite directions. From above, a greater height is
        // nearer; in the flat view the camera looks toward +z, so a smaller z is nearer. Nearness
        // 1 thus becomes y = 1 or z = -1.
        bool fromAbove = GetParam() == Projection::TopDown3D;
        return RenderSettings::FromPlane({planeX, planeY}, fromAbove ? nearness : -nearness,
                                         GetParam());
    }

    // Without the handler the box has a collider only, which serves both as a pane to look through
    // and as a base for a test that adds its own handler.
    GameObject* Box(Scene& scene, const char* name, float planeX, float nearness,
                    bool handler = true) {
        GameObject* go = scene.CreateObject(name);
        go->transform().SetPosition(At(planeX, 0, nearness));
        go->AddComponent<BoxCollider>();
        if (handler) go->AddComponent<Recorder>();
        return go;
    }

    void Build(const Case& c) {
        // Destroying the old world before making the new one keeps two worlds from existing at
        // once, which a plain assignment would cause.
        world.reset();
        world = std::make_unique<World>();
        world->CreateScene("Pointer", [&](Scene& scene) {
            RenderSettings::AddTo(scene, GetParam());
            GameObject* cam = scene.CreateObject("Camera");
            cam->transform().SetPosition(At(0, 0, 0.5f));
            cam->AddComponent<Camera>();
            a = Box(scene, "A", 0, 1);
            // Relies on Box having added a Recorder to A, which is its default.
            a->GetComponent<Recorder>()->hearsPressesOverUi = c.aOverUi;
            Box(scene, "B", 0.4f, c.bNearer ? 2.0f : 0.0f);
            if (c.passiveFront) Box(scene, "Glass", 0, 3, false);
            // With anchors and pivot at the lower left corner, the button spans 920 to 1000 across
            // and 500 to 580 up. Its middle is (960, 540), the point where A's centre appears. Its
            // click goes into the same list as the Recorder notes, so their relative order is
            // checked too.
            if (c.uiOverA) {
                GameObject* canvas = scene.CreateObject("Canvas");
                canvas->AddComponent<Canvas>();
                GameObject* go = scene.CreateObject("Button", &canvas->transform());
                RectTransform& rt = UiLayout::EnsureRectTransform(*go);
                rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
                rt.anchoredPosition = {920, 500};
                rt.sizeDelta = {80, 80};
                go->AddComponent<Image>();
                go->AddComponent<Button>()->onClick.Subscribe(
                    [this] { heard.push_back("ui:click"); });
            }
        });
        world->Step(0.02);
    }

    // Reports one action and then steps one frame, in which it is delivered. Each action therefore
    // gets a frame of its own, and two moves in a row give two drag calls.
    void Run(const Action& action) {
        Vector2 p = OnScreen(action.planeX, action.planeY);
        switch (action.step) {
            case Step::Down:
                Pointer::Down(p);
                break;
            case Step::Move:
                Pointer::Move(p);
                break;
            case Step::Up:
                Pointer::Up(p);
                break;
            case Step::Tap:
                Pointer::Tap(p);
                break;
            case Step::DestroyA:
                // The pointer is not reset here, so a row may destroy A only once; the next Build
                // sets it again.
                world->Destroy(a);
                break;
        }
        world->Step(0.02);
    }

    std::unique_ptr<World> world;
    std::vector<std::string> heard;
    GameObject* a = nullptr;
};

using S = Step;
using Heard = std::vector<std::string>;

// A covers plane x from -0.5 to 0.5 and B from -0.1 to 0.9, so 0 and 0.3 lie on both and 0.8 on B
// alone. A move of 0.05 is 5.4 pixels and stays a click, while 0.3 is 32.4 pixels and starts a
// drag. The first move past the limit gives both "begin" and "drag", and a release gives "up"
// before "end".
const Case kCases[] = {
    {"hit", {{S::Tap, 0}}, {"A:down", "A:up", "A:click"}},
    {"miss", {{S::Tap, -3}, {S::Tap, 0, 2}}, {}},
    {"two colliders overlapping: the nearer hears",
     {{S::Tap, 0.3f}},
     {"A:down", "A:up", "A:click"}},
    {"two colliders overlapping, the other nearer",
     {{S::Tap, 0.3f}},
     {"B:down", "B:up", "B:click"},
     true},
    {"the farther one where it stands alone", {{S::Tap, 0.8f}}, {"B:down", "B:up", "B:click"}},
    {"a collider without handlers is looked through",
     {{S::Tap, 0}},
     {"A:down", "A:up", "A:click"},
     false,
     false,
     false,
     true},
    {"a UI control above takes the press", {{S::Tap, 0}}, {"ui:click"}, false, true},
    {"a handler that hears presses over the UI",
     {{S::Tap, 0}},
     {"ui:click", "A:down", "A:up", "A:click"},
     false,
     true,
     true},
    {"a small move is no drag",
     {{S::Down, 0}, {S::Move, 0.05f}, {S::Up, 0.05f}},
     {"A:down", "A:up", "A:click"}},
    {"a release off the object is no click", {{S::Down, 0}, {S::Up, -3}}, {"A:down", "A:up"}},
    {"a drag leaving the collider",
     {{S::Down, 0}, {S::Move, 0.3f}, {S::Move, -3}, {S::Up, -3}},
     {"A:down", "A:begin", "A:drag", "A:drag", "A:up", "A:end"}},
    {"a drag back onto the object is still no click",
     {{S::Down, 0}, {S::Move, 2}, {S::Move, 0}, {S::Up, 0}},
     {"A:down", "A:begin", "A:drag", "A:drag", "A:up", "A:end"}},
    {"a press while one is held ends the held one",
     {{S::Down, 0}, {S::Down, 0.8f}, {S::Up, 0.8f}},
     {"A:down", "A:up", "B:down", "B:up", "B:click"}},
    {"an object destroyed mid-drag hears no more; the next press works",
     {{S::Down, 0}, {S::Move, -1}, {S::DestroyA}, {S::Move, -2}, {S::Up, -2}, {S::Tap, 0.8f}},
     {"A:down", "A:begin", "A:drag", "B:down", "B:up", "B:click"}},
};

TEST_P(WorldPointerTest, DeliversToTheNearestHandlerUnderThePointer) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The fixture serves the whole table, so notes of the row before have to go.
        heard.clear();
        Build(c);
        for (const Action& action : c.actions) Run(action);
        EXPECT_EQ(heard, c.heard);
        // No press may stay held after a row, even where its object was destroyed or the user
        // interface took it; a leftover would spill into later input.
        EXPECT_FALSE(WorldPointer::Of(*world).isPressed());
    }
}

TEST_P(WorldPointerTest, EventsCarryThePressAndFollowTheDragInTheObjectsPlane) {
    world = std::make_unique<World>();
    Keeper* keeper = nullptr;
    world->CreateScene("Data", [&](Scene& scene) {
        RenderSettings::AddTo(scene, GetParam());
        scene.CreateObject("Camera")->AddComponent<Camera>();
        // Recorder is left out so that Keeper is the only handler on the box.
        keeper = Box(scene, "A", 0, 1, false)->AddComponent<Keeper>();
    });
    world->Step(0.02);

    Pointer::Down(OnScreen(0));
    world->Step(0.02);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the press is in the input state as well";
    Pointer::Move(OnScreen(2, 1));
    world->Step(0.02);
    Pointer::Up(OnScreen(2, 1));
    world->Step(0.02);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Stops the test here on a wrong count, because the lines below index the list.
    ASSERT_EQ(keeper->events.size(), 3u) << "down, drag, up";
    const PointerEventData& down = keeper->events[0];
    const PointerEventData& drag = keeper->events[1];
    const PointerEventData& up = keeper->events[2];
    // The box's centre is at nearness 1 and its half depth is 0.5, which puts the near face at
    // 1.5.
    Vector3 face = At(0, 0, 1.5f);  // the box's side toward the viewer
    EXPECT_EQ(down.collider.get(), keeper->gameObject().GetComponent<BoxCollider>());
    EXPECT_NEAR(Vector3::Distance(down.hitPoint, face), 0, 1e-4f);
    EXPECT_FALSE(down.dragging);
    EXPECT_FALSE(down.overUi);
    EXPECT_NEAR(Vector2::Distance(drag.pressPosition, OnScreen(0)), 0, 1e-3f);
    // The pointer moved once, so the drag's delta is the whole way from the press: 216 pixels
    // across and 108 up.
    EXPECT_NEAR(Vector2::Distance(drag.delta, OnScreen(2, 1) - OnScreen(0)), 0, 1e-3f);
    EXPECT_TRUE(drag.dragging);
    EXPECT_NEAR(Vector3::Distance(drag.worldPosition, At(2, 1, 1.5f)), 0, 1e-4f)
        << "a drag follows the pointer at the depth of the press";
    EXPECT_NEAR(Vector2::Distance(up.position, OnScreen(2, 1)), 0, 1e-3f);
    // The release comes where the last move ended. A zero here shows that delta counts from the
    // previous report and not from the press.
    EXPECT_NEAR(Vector2::Distance(up.delta, {}), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Projections, WorldPointerTest,
                         ::testing::Values(Projection::Plane2D, Projection::TopDown3D),
                         [](const auto& info) {
                             // The names become part of the test names, so they must be unique and
                             // free of spaces and punctuation.
                             return info.param == Projection::Plane2D ? "Plane2D" : "TopDown";
                         });

}  // namespace
