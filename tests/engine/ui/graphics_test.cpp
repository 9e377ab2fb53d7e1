/*
 * Checks what the interface would draw: the filled part of an image, the colour after groups and
 * button tints, the draw order, and the anchor points of text. Nothing is rendered; the tests read
 * the computed rects and colours and the list from UiLayout::CollectGraphics. Button tints are
 * driven by pointer events, and world.Step advances fades and picks up fields that were written
 * directly.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

class Graphics : public UiTest {};

TEST_F(Graphics, FillAmountIsClampedAndShapesTheFilledPart) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* bar = MakeImage("Bar", canvas, 100, 100, 200, 50);
    struct Row {
        float input;
        float stored;
    };
    // NaN compares false with both bounds, so a plain clamp would let it through; it must be
    // stored as 0. Infinity is clamped to 1 like other large values.
    const std::vector<Row> rows = {{-0.5f, 0},
                                   {0.25f, 0.25f},
                                   {1.7f, 1},
                                   {std::numeric_limits<float>::quiet_NaN(), 0},
                                   {std::numeric_limits<float>::infinity(), 1}};
    for (const Row& r : rows) {
        bar->SetFillAmount(r.input);
        EXPECT_EQ(bar->fillAmount(), r.stored) << "input " << r.input;
    }

    Rect full = bar->GetScreenRect();
    bar->SetFillAmount(0.25f);
    EXPECT_EQ(bar->FilledRect(full), full) << "a simple image shows all of itself";
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // A quarter of the width is 200 * 0.25 = 50, measured from the left edge.
    EXPECT_EQ(bar->FilledRect(full), Rect(100, 100, 50, 50));
    // fillOrigin is a plain int whose meaning depends on fillMethod, so the two must be set to
    // match. From the right the part starts at 100 + 200 - 50 = 250.
    bar->fillOrigin = static_cast<int>(Image::OriginHorizontal::Right);
    EXPECT_EQ(bar->FilledRect(full), Rect(250, 100, 50, 50));
    bar->fillMethod = Image::FillMethod::Vertical;
    bar->fillOrigin = static_cast<int>(Image::OriginVertical::Top);
    // A quarter of the height is 12.5, and y grows upwards, so the top part starts at 100 + 50 -
    // 12.5 = 137.5.
    EXPECT_EQ(bar->FilledRect(full), Rect(100, 137.5f, 200, 12.5f));
    bar->fillMethod = Image::FillMethod::Radial360;
    // A radial part is not a rectangle, so the whole rect is returned.
    EXPECT_EQ(bar->FilledRect(full), full);
}

TEST_F(Graphics, NestedCanvasGroupsMultiplyAlphaAndAndTheirFlags) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* outer = MakeRect("Outer", canvas, 0, 0, 500, 500);
    GameObject* inner = MakeRect("Inner", outer, 0, 0, 100, 100);
    Image* icon = MakeImage("Icon", inner, 0, 0, 10, 10);
    icon->color = {1, 0.5f, 1, 0.8f};

    auto* a = outer->AddComponent<CanvasGroup>();
    a->alpha = 0.5f;
    // Each group clears a different flag, so the result shows that one false anywhere up the chain
    // is enough.
    a->blocksRaycasts = false;
    auto* b = inner->AddComponent<CanvasGroup>();
    b->alpha = 0.5f;
    b->interactable = false;

    GroupState s = CanvasGroup::Resolve(icon->gameObject());
    EXPECT_FLOAT_EQ(s.alpha, 0.25f);
    EXPECT_FALSE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. Groups leave the other
    // channels alone, so green stays 0.5.
    EXPECT_FLOAT_EQ(icon->DrawColor().a, 0.2f);
    EXPECT_FLOAT_EQ(icon->DrawColor().g, 0.5f);

    // The walk up now stops at the inner group: alpha is its own 0.5, and its interactable flag
    // still counts.
    b->ignoreParentGroups = true;
    s = CanvasGroup::Resolve(icon->gameObject());
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_TRUE(s.blocksRaycasts) << "the outer group no longer counts";
    EXPECT_FALSE(s.interactable);

    // Disabling the group also drops its ignoreParentGroups, so the outer group counts again and
    // supplies both the 0.5 and the false blocksRaycasts.
    b->SetEnabled(false);
    s = CanvasGroup::Resolve(icon->gameObject());
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_TRUE(s.interactable) << "a disabled group counts for nothing";
    EXPECT_FALSE(s.blocksRaycasts);

    // The draw list agrees with the single-object answer.
    std::vector<UiDrawItem> items = UiLayout::CollectGraphics(world);
    // ASSERT ends the test here on a wrong count, so items[0] is not read from an empty list.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].color.a, icon->DrawColor().a);
    EXPECT_EQ(items[0].groups.blocksRaycasts, s.blocksRaycasts);
}

// Gives the object names in the order of the draw list, lowest first, so a test can compare the
// whole order at once.
std::vector<std::string> DrawOrder(const World& world) {
    std::vector<std::string> names;
    for (const UiDrawItem& item : UiLayout::CollectGraphics(world))
        names.push_back(item.graphic->gameObject().name());
    return names;
}

TEST_F(Graphics, DrawOrderFollowsSortingOrderThenTheTree) {
    // Created first but with the higher order, so creation order alone would give the wrong list.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* back = MakeCanvas("Back", 0);
    MakeImage("TopImage", top, 0, 0, 10, 10);
    Image* panel = MakeImage("Panel", back, 0, 0, 100, 100);
    MakeImage("PanelChild", panel, 0, 0, 10, 10);
    MakeImage("Sibling", back, 0, 0, 10, 10);

    // A nested canvas of its own sorting order draws with that order, not its parent's.
    GameObject* popupHolder = MakeRect("PopupHolder", back, 0, 0, 50, 50);
    auto* popup = popupHolder->AddComponent<Canvas>();
    popup->overrideSorting = true;
    popup->sortingOrder = 9;
    MakeImage("Popup", popupHolder, 0, 0, 10, 10);
    // Without override a nested canvas is part of its parent.
    GameObject* plainHolder = MakeRect("PlainHolder", back, 0, 0, 50, 50);
    plainHolder->AddComponent<Canvas>();
    MakeImage("Plain", plainHolder, 0, 0, 10, 10);

    // Back has order 0 and includes Plain, Top follows with 5 and Popup with 9. Within a canvas a
    // parent comes before its children, and they before its next sibling.
    EXPECT_EQ(DrawOrder(world), (std::vector<std::string>{"Panel", "PanelChild", "Sibling", "Plain",
                                                          "TopImage", "Popup"}));

    // Three changes are checked together. The inactive panel takes its child with it, the disabled
    // canvas hides Popup instead of handing it to Back, and order 6 moves the rest of Back above
    // Top's 5.
    panel->gameObject().SetActive(false);
    popup->SetEnabled(false);
    back->sortingOrder = 6;
    EXPECT_EQ(DrawOrder(world), (std::vector<std::string>{"TopImage", "Sibling", "Plain"}));
    top->SetEnabled(false);
    EXPECT_EQ(DrawOrder(world), (std::vector<std::string>{"Sibling", "Plain"}));
}

TEST_F(Graphics, ButtonTintFollowsPressAndInteractable) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Play", canvas, 100, 100, 200, 100);
    Image* image = button->GetComponent<Image>();
    image->color = {1, 0, 0, 1};
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.disabledColor = {1, 1, 1, 0.5f};

    EXPECT_EQ(image->DrawColor(), (Color{1, 0, 0, 1}));
    Events().PointerDown({150, 150});
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    // The tint multiplies the image's own colour: red is 1 * 0.5, while green and blue stay 0.
    EXPECT_EQ(image->DrawColor(), (Color{0.5f, 0, 0, 1}));
    Events().PointerUp({150, 150});
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(image->DrawColor(), (Color{1, 0, 0, 1}));

    button->interactable = false;
    // The field was written directly, so the test steps a frame before it reads the new state and
    // tint.
    world.Step(0.02);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(image->DrawColor(), (Color{1, 0, 0, 0.5f}));
}

TEST_F(Graphics, TintFadesOverRealTime) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Play", canvas, 100, 100, 200, 100);
    button->colors.fadeDuration = 0.1f;
    button->colors.pressedColor = {0, 0, 0, 1};
    Image* image = button->GetComponent<Image>();
    world.time().timeScale = 0;  // the fade runs on real time

    Events().PointerDown({150, 150});
    EXPECT_EQ(image->tint(), Color::white()) << "the fade starts from the old tint";
    world.Step(0.05);
    // Half of the 0.1 second fade has passed, so red is halfway from 1 to 0.
    EXPECT_NEAR(image->tint().r, 0.5f, 1e-4f);
    world.Step(0.05);
    EXPECT_EQ(image->tint(), (Color{0, 0, 0, 1}));
    // A step past the end must leave the tint at its target and not overshoot.
    world.Step(0.05);
    EXPECT_EQ(image->tint(), (Color{0, 0, 0, 1}));
}

TEST_F(Graphics, TargetGraphicSetAfterTheButtonGetsTheCurrentTint) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeRect("Plain", canvas, 0, 0, 10, 10);
    // Added while its object has no image, so there is nothing to tint until targetGraphic is set;
    // the next step must then apply the colour of the current state.
    auto* button = go->AddComponent<Button>();
    button->colors.normalColor = {0.2f, 0.2f, 0.2f, 1};
    Image* background = MakeImage("Background", go, 0, 0, 10, 10);
    button->targetGraphic = background;
    world.Step(0.02);
    EXPECT_EQ(background->tint(), (Color{0.2f, 0.2f, 0.2f, 1}));
}

TEST(TextAlignment, PointForEachAnchor) {
    // Points are fractions of the rect, with (0, 0) at the lower left and y growing upwards.
    EXPECT_EQ(Text::AlignmentPoint(TextAnchor::UpperLeft), Vector2(0, 1));
    EXPECT_EQ(Text::AlignmentPoint(TextAnchor::MiddleCenter), Vector2(0.5f, 0.5f));
    EXPECT_EQ(Text::AlignmentPoint(TextAnchor::LowerRight), Vector2(1, 0));
    EXPECT_EQ(Text::AlignmentPoint(TextAnchor::UpperRight), Vector2(1, 1));
    EXPECT_EQ(Text::AlignmentPoint(TextAnchor::LowerLeft), Vector2(0, 0));
}

}  // namespace
}  // namespace uitest
