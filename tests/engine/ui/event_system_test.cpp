/*
 * Sends taps, presses, moves and clicks by name through the event system and checks which control
 * gets the click, what outcome is reported and what state is left behind. Buttons are given the
 * address of an int that their click raises, so the counters show which handler ran, even where
 * the returned result names only one control. Rects are given relative to their parent, with
 * pointer positions in the same units as the canvas. Tests on the ClickByName fixture reuse the
 * canvas and counters of Taps and also look at the warnings logged.
 */
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

class Taps : public UiTest {
protected:
    // Made while the fixture is being constructed, before SetUp runs, so the UiTest base must
    // already be able to create objects in its own constructor. Each test gets a new fixture,
    // hence a new canvas and counters at zero.
    Canvas* canvas = MakeCanvas("Canvas");
    int backClicks = 0;
    int frontClicks = 0;
};

TEST_F(Taps, TopMostOfOverlappingButtonsTakesTheTap) {
    // Back spans 0 to 400 and Front 100 to 500 on both axes, so (200, 200) lies in both and (50,
    // 50) only in Back.
    Button* back = MakeButton("Back", canvas, 0, 0, 400, 400, &backClicks);
    Button* front = MakeButton("Front", canvas, 100, 100, 400, 400, &frontClicks);

    TapResult overlap = Events().Tap({200, 200});
    EXPECT_EQ(overlap.outcome, TapOutcome::Clicked);
    EXPECT_EQ(overlap.control.get(), front) << "the later sibling lies on top";
    EXPECT_EQ(Events().Tap({50, 50}).control.get(), back);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // Sibling order alone decides between overlapping siblings: with Front moved first, Back lies
    // on top although neither rect changed.
    front->transform().SetAsFirstSibling();
    EXPECT_EQ(Events().Tap({200, 200}).control.get(), back);

    // A child lies on top of its parent; canvases stack by sorting order, not creation order.
    int childClicks = 0;
    // The child spans 150 to 200, so (160, 160) is inside Child, Back and Front at once.
    Button* child = MakeButton("Child", back, 150, 150, 50, 50, &childClicks);
    EXPECT_EQ(Events().Tap({160, 160}).control.get(), child);

    Canvas* overlay = MakeCanvas("Overlay", -1);
    int overlayClicks = 0;
    // This button covers the tap point too, so only the canvas sorting order keeps it from taking
    // the tap.
    MakeButton("Under", overlay, 0, 0, 1920, 1080, &overlayClicks);
    EXPECT_EQ(Events().Tap({160, 160}).control.get(), child)
        << "a lower sorting order lies below, whatever the creation order";
    // The new order is written straight to the field and must count for the very next tap, with no
    // frame stepped in between.
    overlay->sortingOrder = 1;
    EXPECT_EQ(Events().Tap({160, 160}).control->name(), "Under");
    EXPECT_EQ(overlayClicks, 1);
    // Of the three taps at (160, 160), the two made while the overlay was absent or below went to
    // the child.
    EXPECT_EQ(childClicks, 2);
}

TEST_F(Taps, TargetsThatDoNotTakeTapsLetThemThrough) {
    MakeButton("Back", canvas, 0, 0, 400, 400, &backClicks);
    Button* front = MakeButton("Front", canvas, 0, 0, 400, 400, &frontClicks);

    struct Case {
        const char* what;
        // Called with true to take the front button out of the way of taps, and with false to put
        // it back.
        void (*apply)(Button&, bool);
    };
    const std::vector<Case> cases = {
        {"group blocksRaycasts false",
         [](Button& b, bool on) {
             // The group is added only once, so the undo call changes the same one. It stays on
             // the button during the later cases, with blocksRaycasts true again.
             auto* g = b.GetComponent<CanvasGroup>();
             if (!g) g = b.gameObject().AddComponent<CanvasGroup>();
             g->blocksRaycasts = !on;
         }},
        {"raycastTarget false",
         [](Button& b, bool on) { b.GetComponent<Image>()->raycastTarget = !on; }},
        {"graphic disabled", [](Button& b, bool on) { b.GetComponent<Image>()->SetEnabled(!on); }},
        {"object inactive", [](Button& b, bool on) { b.gameObject().SetActive(!on); }},
    };
    for (const Case& c : cases) {
        // Each case taps twice, once through to Back and once on the restored Front, so both
        // counters must end at 1.
        backClicks = frontClicks = 0;
        c.apply(*front, true);
        TapResult r = Events().Tap({200, 200});
        EXPECT_EQ(r.outcome, TapOutcome::Clicked) << c.what;
        EXPECT_EQ(r.control->name(), "Back") << c.what;
        // The cases share one front button, so a change left in place would make the later cases
        // pass for the wrong reason.
        c.apply(*front, false);
        EXPECT_EQ(Events().Tap({200, 200}).control.get(), front) << c.what << " undone";
        EXPECT_EQ(backClicks, 1) << c.what;
        EXPECT_EQ(frontClicks, 1) << c.what;
    }
}

// Unlike the targets that let taps through, a locked control still stops the tap: it is reported
// as the control, and Back beneath it gets nothing.
TEST_F(Taps, NonInteractableControlSwallowsTheTap) {
    MakeButton("Back", canvas, 0, 0, 400, 400, &backClicks);
    Button* front = MakeButton("Front", canvas, 0, 0, 400, 400, &frontClicks);
    front->interactable = false;
    TapResult r = Events().Tap({200, 200});
    EXPECT_EQ(r.outcome, TapOutcome::NotInteractable);
    EXPECT_EQ(r.control.get(), front);
    EXPECT_EQ(r.hit.get(), &front->gameObject());

    // A group that is not interactable locks the control in the same way.
    front->interactable = true;
    // The control's own flag is true again, which leaves the group as the only thing that locks
    // it.
    auto* group = front->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_EQ(Events().Tap({200, 200}).outcome, TapOutcome::NotInteractable);
    EXPECT_EQ(backClicks + frontClicks, 0);
    EXPECT_EQ(Events().PointerDown({200, 200}).outcome, TapOutcome::NotInteractable);
    // A press on a locked control is not held, so a later release has nothing to click.
    EXPECT_EQ(Events().pressedControl(), nullptr);
    Events().PointerUp({200, 200});
}

TEST_F(Taps, TapOnEmptySpaceIsAWorldTouchAndAPlainPanelSwallows) {
    MakeImage("Panel", canvas, 0, 0, 300, 300);
    std::vector<Vector2> touches;
    // The handler writes to a local by reference, so no world touch may be raised after this test
    // body has ended.
    Events().worldTouched.Subscribe([&](Vector2 p) { touches.push_back(p); });

    TapResult touch = Events().Tap({1000, 600});
    EXPECT_EQ(touch.outcome, TapOutcome::World);
    EXPECT_FALSE(touch.hit);
    EXPECT_EQ(touches, (std::vector<Vector2>{{1000, 600}}));
    EXPECT_FALSE(Events().IsPointerOverUi({1000, 600}));

    TapResult panel = Events().Tap({100, 100});
    // The panel is hit, but no control is found on it or above it, so the tap ends there and hit
    // still tells what was struck.
    EXPECT_EQ(panel.outcome, TapOutcome::NoControl);
    EXPECT_EQ(panel.hit->name(), "Panel");
    EXPECT_EQ(touches.size(), 1u) << "a tap on the interface is not a world touch";
    EXPECT_TRUE(Events().IsPointerOverUi({100, 100}));
}

TEST_F(Taps, ClickGoesToTheControlAboveTheTappedLabel) {
    Button* button = MakeButton("Play", canvas, 0, 0, 400, 200, &frontClicks);
    // The label has the size of the button and lies on top of it, so hit is the label while
    // control is found by climbing to its parent.
    auto* label = MakeRect("Label", button, 0, 0, 400, 200)->AddComponent<Text>();
    label->text = "Play";
    TapResult r = Events().Tap({10, 10});
    EXPECT_EQ(r.hit.get(), &label->gameObject());
    EXPECT_EQ(r.control.get(), button);
    EXPECT_EQ(frontClicks, 1);

    // A disabled control is passed over for the next one up.
    int outerClicks = 0;
    // The canvas object is the button's parent, which makes this the next control met when
    // climbing from the label.
    auto* outer = canvas->gameObject().AddComponent<Button>();
    outer->onClick.Subscribe([&] { ++outerClicks; });
    button->SetEnabled(false);
    EXPECT_EQ(Events().Tap({10, 10}).control.get(), outer);
    EXPECT_EQ(outerClicks, 1);
}

TEST_F(Taps, ReleaseAwayFromThePressedControlDoesNotClick) {
    Button* a = MakeButton("A", canvas, 0, 0, 100, 100, &backClicks);
    MakeButton("B", canvas, 200, 0, 100, 100, &frontClicks);
    EXPECT_EQ(Events().PointerDown({50, 50}).outcome, TapOutcome::Pressed);
    EXPECT_EQ(Events().pressedControl(), a);
    EXPECT_TRUE(Events().isPointerDown());
    // Leaving the control drops only its pressed look. It remains the pressed control until the
    // release, which is why PointerUp still returns it although the pointer is over B.
    Events().PointerMove({250, 50});
    EXPECT_EQ(a->currentSelectionState(), SelectionState::Normal) << "pressed only while inside";
    TapResult up = Events().PointerUp({250, 50});
    EXPECT_EQ(up.outcome, TapOutcome::Released);
    EXPECT_EQ(up.control.get(), a);
    EXPECT_EQ(backClicks + frontClicks, 0);
    EXPECT_EQ(Events().pressedControl(), nullptr);

    // A press that began on the world does not click a control it is released over.
    Events().PointerDown({1000, 1000});
    EXPECT_EQ(Events().PointerUp({50, 50}).outcome, TapOutcome::Released);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(Taps, HoverHighlightsUnderAMouse) {
    Button* a = MakeButton("A", canvas, 0, 0, 100, 100);
    Events().PointerMove({50, 50});
    EXPECT_EQ(a->currentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(Events().hoveredControl(), a);
    Events().PointerMove({500, 500});
    EXPECT_EQ(a->currentSelectionState(), SelectionState::Normal);
}

TEST_F(Taps, HandlerMayDestroyTheButtonItClicked) {
    Button* button = MakeButton("Once", canvas, 0, 0, 100, 100);
    World* w = &world;
    // The lambda holds plain pointers, and the button one dangles once the handler has run, so the
    // test does not use button again.
    button->onClick.Subscribe([w, button] { w->DestroyImmediate(&button->gameObject()); });
    TapResult r = Events().Tap({50, 50});
    EXPECT_EQ(r.outcome, TapOutcome::Clicked);
    // The result refers to the control through a reference that turns false when the object is
    // destroyed, while the outcome still records the click.
    EXPECT_FALSE(r.control);
    EXPECT_EQ(Events().Tap({50, 50}).outcome, TapOutcome::World);
}

TEST_F(Taps, InactiveEventSystemTurnsInputOff) {
    MakeButton("A", canvas, 0, 0, 100, 100, &frontClicks);
    // Fetched while active, so the address can be compared with what Current finds after the
    // object is switched off.
    EventSystem& events = Events();
    events.gameObject().SetActive(false);
    EXPECT_EQ(&EventSystem::Current(), &events) << "an inactive one is found, not replaced";
    EXPECT_EQ(events.Tap({50, 50}).outcome, TapOutcome::InputDisabled);
    EXPECT_EQ(events.ClickByName("A").status, ClickStatus::InputDisabled);
    EXPECT_EQ(frontClicks, 0);
    events.gameObject().SetActive(true);
    EXPECT_TRUE(events.Tap({50, 50}).clicked());
}

TEST_F(Taps, EventSystemIsMadeOnceAndOutlivesSceneChanges) {
    world.SetBuildList({{"Menu", [](Scene&) {}}, {"Game", [](Scene&) {}}});
    world.LoadSceneNow("Menu");
    EventSystem* first = &EventSystem::Current();
    EXPECT_TRUE(first->gameObject().scene().isPersistent());
    EXPECT_EQ(&EventSystem::Current(), first);
    // The reference would turn false if the scene load destroyed the object. Comparing addresses
    // alone could miss that, as a new object might be given the same address.
    Ref<EventSystem> ref(first);
    world.LoadSceneNow("Game");
    EXPECT_TRUE(ref);
    EXPECT_EQ(&EventSystem::Current(), first);
}

class ClickByName : public Taps {
protected:
    LogCapture log;
};

TEST_F(ClickByName, ClicksTheNamedButtonAtItsCentre) {
    Button* play = MakeButton("Play", canvas, 100, 100, 200, 100, &frontClicks);
    ClickResult r = Events().ClickByName("Play");
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.control.get(), play);
    // The centre of the rect: 100 + 200 / 2 = 200 and 100 + 100 / 2 = 150.
    EXPECT_EQ(r.position, Vector2(200, 150));
    EXPECT_EQ(frontClicks, 1);
    // A name may also be a path from the canvas down, and the result itself converts to true on
    // success.
    EXPECT_TRUE(Events().ClickByName("Canvas/Play"));
    EXPECT_EQ(frontClicks, 2);
    EXPECT_FALSE(log.Has(LogLevel::Warning, "Cannot click"));
}

TEST_F(ClickByName, ClickingALabelClicksItsButton) {
    Button* play = MakeButton("Play", canvas, 100, 100, 200, 100, &frontClicks);
    // The label has no Button of its own, so the click must climb from it to Play, as a tap would.
    MakeRect("Label", play, 0, 0, 200, 100)->AddComponent<Text>();
    EXPECT_TRUE(Events().ClickByName("Label"));
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(ClickByName, PicksTheCopyATapCanReach) {
    MakeButton("Close", canvas, 0, 0, 100, 100, &backClicks);
    MakeImage("Popup", canvas, 0, 0, 500, 500);
    // Made after the popup and so above it, with its centre at (350, 350). The centre of the first
    // copy, (50, 50), is inside the popup's 0 to 500.
    MakeButton("Close", canvas, 300, 300, 100, 100, &frontClicks);
    EXPECT_TRUE(Events().ClickByName("Close"));
    EXPECT_EQ(backClicks, 0) << "the first copy lies under the popup";
    EXPECT_EQ(frontClicks, 1);
}

struct FailureCase {
    const char* name;
    ClickStatus status;
    // A fragment that the returned message must contain, next to the name that was asked for.
    const char* message;
};

TEST_F(ClickByName, ReportsWhyItCouldNotClick) {
    MakeImage("Banner", canvas, 0, 500, 100, 100);
    Button* locked = MakeButton("Locked", canvas, 200, 500, 100, 100, &frontClicks);
    locked->interactable = false;
    MakeButton("Hidden", canvas, 400, 500, 100, 100, &frontClicks)->gameObject().SetActive(false);
    MakeButton("Covered", canvas, 600, 500, 100, 100, &frontClicks);
    // Spans 550 to 750 by 450 to 650 and is the later sibling, so it hides the centre of Covered
    // at (650, 550).
    MakeImage("Cover", canvas, 550, 450, 200, 200);
    Button* ghost = MakeButton("Ghost", canvas, 800, 500, 100, 100, &frontClicks);
    // Ghost is active and has a Button, but its image takes no raycast and nothing else lies at
    // its centre, (850, 550).
    ghost->GetComponent<Image>()->raycastTarget = false;

    const std::vector<FailureCase> cases = {
        {"Nobody", ClickStatus::NotFound, "no active object has that name"},
        {"Hidden", ClickStatus::NotFound, "no active object has that name"},
        {"Canvas/Nobody", ClickStatus::NotFound, "no active object"},
        {"Banner", ClickStatus::NotClickable, "has no Button"},
        {"Locked", ClickStatus::NotInteractable, "not interactable"},
        {"Covered", ClickStatus::Unreachable, "reaches 'Cover'"},
        {"Ghost", ClickStatus::Unreachable, "reaches no user interface"},
    };
    for (const FailureCase& c : cases) {
        // Without this, a warning from an earlier case could satisfy the log check below.
        log.Clear();
        ClickResult r = Events().ClickByName(c.name);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.message.find(c.name), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        EXPECT_TRUE(log.Has(LogLevel::Warning, r.message)) << c.name;
    }
    // The buttons that could be clicked by mistake all share this counter, so one check covers the
    // whole table.
    EXPECT_EQ(frontClicks, 0);
}

}  // namespace
}  // namespace uitest
