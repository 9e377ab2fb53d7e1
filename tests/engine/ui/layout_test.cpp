/*
 * Checks how canvas scaling, anchors, pivots, local scale and local position combine into a screen
 * rectangle. The scaler rule is tried first on its own, with plain numbers and no world. The
 * layout tests then build small object trees on a 1920x1080 screen, read back their rectangles and
 * in places tap or raycast, so that display and hit testing are held to the same geometry. Screen
 * size is shared static state, and canvases follow a change of it without a world step.
 */
#include <cmath>
#include <vector>

#include "support/test_environment.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScalerCase {
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    Vector2 screen;
    float dpi;
    float expected;
};

// With an 800x600 reference, a 1600x600 screen has the ratios 2 and 1, so match 0 gives 2 and
// match 1 gives 1. A match of 0.5 takes the geometric mean: 1600x300 has the ratios 2 and 0.5,
// whose product has the root 1, where a plain average would give 1.25. At 1600x900 the ratios are
// 2 and 1.5; Expand takes the smaller, Shrink the larger.
TEST(CanvasScalerRule, FactorForEachModeAndScreen) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    // A match of 7 lies outside 0 to 1, but both ratios are 2 there and the factor must stay 2.
    // Physical size gives 2 at 192 dpi, twice 96, and a dpi of 0 falls back to 1 instead of a zero
    // factor.
    const std::vector<ScalerCase> cases = {
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {1600, 600}, 96, 2},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, {1600, 600}, 96, 1},
        // Twice as wide and half as high: a half match keeps the design scale.
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {1600, 300}, 96, 1},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {3200, 2400}, 96, 4},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 7, {1600, 1200}, 96, 2},
        {Mode::ScaleWithScreenSize, Match::Expand, 0, {1600, 900}, 96, 1.5f},
        {Mode::ScaleWithScreenSize, Match::Shrink, 0, {1600, 900}, 96, 2},
        {Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, {1600, 900}, 96, 1.5f},
        {Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, {1600, 900}, 192, 2},
        {Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, {1600, 900}, 0, 1},
    };
    for (const ScalerCase& c : cases) {
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        scaler.referenceResolution = {800, 600};
        // Read by the constant pixel size mode alone: the 192 dpi row still expects 2, not 3.
        scaler.scaleFactor = 1.5f;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen, c.dpi), c.expected, 1e-4f)
            << "mode " << static_cast<int>(c.mode) << " match " << static_cast<int>(c.match)
            << " at " << c.screen.x << "x" << c.screen.y;
    }
}

TEST(CanvasScalerRule, DegenerateSettingsStillGiveAPositiveFactor) {
    CanvasScaler scaler;
    // A new scaler is in constant pixel size mode, so this 0 would otherwise come straight back as
    // the factor.
    scaler.scaleFactor = 0;
    EXPECT_GT(scaler.ComputeScaleFactor({1920, 1080}, 96), 0);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Dividing the screen by a zero reference would give infinity; the result has to be finite.
    scaler.referenceResolution = {0, 0};
    EXPECT_TRUE(std::isfinite(scaler.ComputeScaleFactor({1920, 1080}, 96)));
}

class Layout : public UiTest {};

TEST_F(Layout, CornerButtonKeepsItsRelativePlaceWhenTheWindowGrows) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    Button* button = MakeButton("Close", canvas, 0, 0, 200, 100);
    auto* rt = button->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};  // upper-right corner
    rt->anchoredPosition = {-20, -20};

    // The factor is 1 here. The right edge is 1920 - 20 = 1900, less 200 gives 1700; the top edge
    // is 1080 - 20 = 1060, less 100 gives 960.
    ExpectRect(rt->GetScreenRect(), {1700, 960, 200, 100});
    Vector2 before = rt->GetScreenRect().center();
    EXPECT_EQ(Events().Tap(before).outcome, TapOutcome::Clicked);

    // No world step follows, so the factor, the rectangle and the hit test must pick up the new
    // size when next read. Both ratios are 2, so the lengths double: right edge 3840 - 40 = 3800,
    // less 400 gives 3400.
    Screen::SetResolution(3840, 2160);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    ExpectRect(rt->GetScreenRect(), {3400, 1920, 400, 200});
    Vector2 after = rt->GetScreenRect().center();
    EXPECT_NEAR(after.x / 3840, before.x / 1920, 1e-5f);
    EXPECT_NEAR(after.y / 2160, before.y / 1080, 1e-5f);
    // The tap that hit it at the old size, moved to the same relative point, hits it still.
    TapResult tap = Events().Tap({before.x * 2, before.y * 2});
    EXPECT_EQ(tap.outcome, TapOutcome::Clicked);
    EXPECT_EQ(tap.control.get(), button);
    // The canvas's own rectangle is the screen in canvas units.
    ExpectRect(canvas->GetComponent<RectTransform>()->rect(), {-960, -540, 1920, 1080});
}

TEST_F(Layout, AnchorsPivotAndOffsetsInsideAScaledCanvas) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2;  // constant pixel size
    GameObject* panel = world.CreateObject("Panel", &canvas->transform());
    RectTransform& p = UiLayout::EnsureRectTransform(*panel);
    p.Stretch();
    p.SetOffsetMin({10, 20});    // canvas units: 20, 40 pixels
    p.SetOffsetMax({-30, -40});  // 60, 80 pixels
    ExpectRect(p.GetScreenRect(), {20, 40, 1920 - 20 - 60, 1080 - 40 - 80});

    GameObject* badge = world.CreateObject("Badge", &panel->transform());
    RectTransform& b = UiLayout::EnsureRectTransform(*badge);
    b.anchorMin = {0.5f, 0};
    b.anchorMax = {0.5f, 0};
    b.pivot = {0, 1};
    b.anchoredPosition = {5, 50};
    b.sizeDelta = {40, 30};
    // Anchor point: the panel's bottom middle; the pivot (upper-left) sits 10, 100 pixels off.
    float midX = 20 + (1920 - 80) * 0.5f;
    // The pivot lands at 950,140. It is the badge's upper-left corner, so the rectangle hangs
    // below it, from 140 down to 80.
    ExpectRect(b.GetScreenRect(), {midX + 10, 40 + 100 - 60, 80, 60});
    // The local rectangle is measured from the pivot in canvas units, so the scale of 2 does not
    // show.
    ExpectRect(b.rect(), {0, -30, 40, 30});
}

TEST_F(Layout, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* box = MakeRect("Box", canvas, 100, 100, 200, 100);
    auto* rt = box->GetComponent<RectTransform>();
    // Changing the pivot alone would slide the rectangle by half its size, to 0,50, so the
    // position has to move with it.
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {200, 150};  // pivot at 200,150: same rectangle as before
    ExpectRect(rt->GetScreenRect(), {100, 100, 200, 100});
    box->transform().localScale = {2, 0.5f, 1};
    // Scaled about 200,150: half of 400 to the left gives 0, half of 50 down gives 125. The local
    // rectangle stays unscaled.
    ExpectRect(rt->GetScreenRect(), {0, 125, 400, 50});
    ExpectRect(rt->rect(), {-100, -50, 200, 100});

    // A child's offsets are in the scaled parent's units.
    GameObject* dot = MakeRect("Dot", box, 10, 10, 20, 20);
    ExpectRect(dot->GetComponent<RectTransform>()->GetScreenRect(), {20, 130, 40, 10});

    // An object without a RectTransform spans its parent, and children go on from there.
    GameObject* holder = world.CreateObject("Holder", &box->transform());
    // Same offsets as Dot, under a parent that adds nothing of its own, so the result has to equal
    // Dot's.
    GameObject* inner = MakeRect("Inner", holder, 10, 10, 20, 20);
    ExpectRect(UiLayout::ScreenRect(*holder), {0, 125, 400, 50});
    ExpectRect(UiLayout::ScreenRect(*inner), {20, 130, 40, 10});
}

TEST_F(Layout, LocalPositionMovesTheRectangleInTheParentsUnits) {
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->gameObject().AddComponent<CanvasScaler>()->scaleFactor = 2;
    GameObject* panel = MakeRect("GameFinished", canvas, 100, 100, 200, 100);
    auto* image = panel->AddComponent<Image>();
    GameObject* row = MakeRect("t_num", panel, 10, 10, 20, 20);
    const Rect shown{200, 200, 400, 200};
    ExpectRect(UiLayout::ScreenRect(*panel), shown);

    // Hidden 9999 away: off the screen with its children, and no longer hit.
    panel->transform().localPosition = {9999, 0, 0};
    // The move is in canvas units, so it doubles to 19998 pixels and comes on top of the anchored
    // position.
    const Rect away = UiLayout::ScreenRect(*panel);
    ExpectRect(away, {200 + 2 * 9999, 200, 400, 200});
    EXPECT_GT(away.x, 1920);
    EXPECT_GT(UiLayout::ScreenRect(*row).x, 1920);
    // This point was inside the shown rectangle; a hit would mean that raycasts still use the old
    // place.
    EXPECT_TRUE(UiLayout::Raycast(world, {300, 300}).empty());

    // Back at its local origin it shows where its anchors put it.
    panel->transform().localPosition = {};
    ExpectRect(UiLayout::ScreenRect(*panel), shown);
    ASSERT_FALSE(UiLayout::Raycast(world, {300, 300}).empty());
    EXPECT_EQ(UiLayout::Raycast(world, {300, 300}).front().graphic, image);

    // A child's local position is in its scaled parent's units (here 2 x 0.5 pixels), like its
    // offsets; the panel scales about its lower-left pivot.
    panel->transform().localScale = {0.5f, 0.5f, 1};
    row->transform().localPosition = {0, 240, 0};
    // Canvas 2 times panel 0.5 makes one pixel per unit, so the offset of 10 and the move of 240
    // simply add up.
    ExpectRect(UiLayout::ScreenRect(*row), {200 + 10, 200 + 10 + 240, 20, 20});
}

TEST_F(Layout, MirroredScaleStillGivesAPositiveRectangle) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* box = MakeRect("Box", canvas, 100, 100, 200, 100);
    box->transform().localScale = {-1, 1, 1};
    // The pivot is the lower-left corner at 100,100, so a scale of -1 spreads the box left to
    // -100. The result is given from its new lower-left corner with a width of 200, not -200.
    ExpectRect(box->GetComponent<RectTransform>()->GetScreenRect(), {-100, 100, 200, 100});
}

TEST_F(Layout, ObjectsOutsideACanvasUseTheScreenAtOnePixelPerUnit) {
    GameObject* loose = world.CreateObject("Loose");
    RectTransform* rt = Place(loose, 0, 0, 50, 60);
    rt->anchorMin = rt->anchorMax = {1, 1};
    // Only the anchors moved to the screen's upper-right corner. The pivot is still lower-left, so
    // the rectangle starts at 1920,1080.
    ExpectRect(rt->GetScreenRect(), {1920, 1080, 50, 60});
}

TEST(ScreenState, OrientationTurnsTheResolutionAndSizesStayPositive) {
    // No fixture is used here, so the test sets up the environment itself; the reset then fixes
    // the landscape start that the later swaps build on.
    testsupport::TestEnvironment env;
    Screen::ResetToDefaults();
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    // Going from portrait to portrait must not swap the sides a second time.
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(Screen::width(), 1080) << "auto rotation keeps the current resolution";
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::width(), 1920);
    Screen::SetResolution(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::autorotateToPortrait = false;
    Screen::ResetToDefaults();
    EXPECT_TRUE(Screen::autorotateToPortrait);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace uitest
