/*
 * Checks the draw lists that RenderPass::Build makes from worlds: which renderers appear, in what
 * order, and with what place, size and colour. Most tests set up objects through the fixture,
 * build a list and look items up by object name, and one goes on to rasterised pixels. Several
 * build the same world repeatedly, since the pass remembers things between frames and must notice
 * each change. Two tests run without the fixture and create their own environment and worlds.
 */
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "render_fixture.h"
#include "support/test_environment.h"

namespace rendertest {
namespace {

// List order is drawing order, so comparing these names checks both what is drawn and what lies on
// top.
std::vector<std::string> Names(const DrawList& list) {
    std::vector<std::string> names;
    for (const DrawItem& item : list.items) names.push_back(item.name);
    return names;
}

Canvas* MakeCanvas(World& world, const std::string& name, int order) {
    GameObject* go = world.CreateObject(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    return canvas;
}

Image* MakeImage(World& world, const std::string& name, Transform& parent, Rect r,
                 Color color = Color::white()) {
    GameObject* go = world.CreateObject(name, &parent);
    RectTransform& rt = UiLayout::EnsureRectTransform(*go);
    // With anchors and pivot all at the lower-left corner, the position and size are simply those
    // of the given rectangle, measured from the parent's lower-left corner.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    auto* image = go->AddComponent<Image>();
    image->color = color;
    return image;
}

TEST_F(RenderTest, WorldDrawsBySortingOrderThenCreationAndTheUiOnTopOfIt) {
    MakeCamera({0, 0, -10});
    // The canvas with the higher order is made first, so creation order alone would give the wrong
    // result.
    Canvas* high = MakeCanvas(world, "HighCanvas", 10);
    Canvas* low = MakeCanvas(world, "LowCanvas", -5);
    MakeImage(world, "HighImage", high->transform(), {0, 0, 10, 10});
    MakeImage(world, "LowImage", low->transform(), {0, 0, 10, 10});
    MakeShape("A", ShapeKind::Rectangle, {}, {1, 1}, Color::red(), 5);
    MakeShape("B", ShapeKind::Rectangle, {}, {1, 1}, Color::red(), -1);
    MakeShape("C", ShapeKind::Rectangle, {}, {1, 1}, Color::red(), 5);
    // An order of 1000 is far above either canvas, yet the shape must still come before the UI:
    // sorting orders of the world and of canvases are not compared with each other.
    MakeShape("Far", ShapeKind::Rectangle, {}, {1, 1}, Color::red(), 1000);

    DrawList list = RenderPass::Build(world);
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"B", "A", "C", "Far", "LowImage", "HighImage"}));
    // Items 3 and 4 are Far and LowImage, the two sides of the border between world and UI.
    EXPECT_EQ(list.items[3].space, DrawSpace::World);
    EXPECT_EQ(list.items[4].space, DrawSpace::Ui);
    EXPECT_EQ(list.width, 320);
    EXPECT_EQ(list.height, 180);
}

TEST_F(RenderTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    MakeCamera({0, 0, -10});
    MakeShape("Shown", ShapeKind::Circle, {}, {1, 1}, Color::red());
    MakeShape("Disabled", ShapeKind::Circle, {}, {1, 1}, Color::red())->SetEnabled(false);
    MakeShape("Inactive", ShapeKind::Circle, {}, {1, 1}, Color::red())
        ->gameObject()
        .SetActive(false);
    GameObject* parent = world.CreateObject("Parent");
    // The child and its renderer stay switched on themselves; only the parent makes them inactive.
    GameObject* child = world.CreateObject("UnderInactive", &parent->transform());
    child->AddComponent<ShapeRenderer>();
    parent->SetActive(false);

    EXPECT_EQ(Names(RenderPass::Build(world)), (std::vector<std::string>{"Shown"}));
}

// The shape disappears because nothing views it, but a canvas needs no camera and its panel is
// still drawn.
TEST_F(RenderTest, WithoutACameraThereIsNoWorldAndTheScreenClearsToBlack) {
    MakeShape("Unseen", ShapeKind::Circle, {}, {1, 1}, Color::red());
    Canvas* canvas = MakeCanvas(world, "Canvas", 0);
    MakeImage(world, "Panel", canvas->transform(), {0, 0, 50, 50});

    DrawList list = RenderPass::Build(world);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(list.clearColor, Color::black());
}

TEST_F(RenderTest, ClearsToTheMainCamerasBackground) {
    // The untagged camera is made first, so taking the first camera found would clear to red.
    MakeCamera({}, 5, "Untagged")->backgroundColor = Color::red();
    MakeCamera({}, 5, "MainCamera")->backgroundColor = Color::FromRGB(10, 20, 30, 100);
    // The screen is opaque whatever the camera's alpha.
    EXPECT_EQ(RenderPass::Build(world).clearColor, Color::FromRGB(10, 20, 30));
}

TEST_F(RenderTest, ScenesLoadedAdditivelyDrawAndUnloadedOnesDoNot) {
    world.SetBuildList({
        {"Main",
         [](Scene& s) {
             // Only this scene has a camera. Extra is loaded beside it and is seen through the
             // same one.
             s.CreateObject("Camera")->AddComponent<Camera>();
             s.CreateObject("MainShape")->AddComponent<ShapeRenderer>();
         }},
        {"Extra", [](Scene& s) { s.CreateObject("ExtraShape")->AddComponent<ShapeRenderer>(); }},
        {"Other", [](Scene& s) { s.CreateObject("OtherShape")->AddComponent<ShapeRenderer>(); }},
    });
    world.LoadSceneNow("Main");
    world.LoadSceneNow("Extra", LoadSceneMode::Additive);
    EXPECT_EQ(Names(RenderPass::Build(world)),
              (std::vector<std::string>{"MainShape", "ExtraShape"}));
    // Loading without the additive mode replaces both scenes, and OtherShape then has no camera to
    // be seen by.
    world.LoadSceneNow("Other");
    // The camera went with the first scene.
    EXPECT_TRUE(RenderPass::Build(world).items.empty());
}

TEST_F(RenderTest, UiColourIsColourTimesTintTimesGroupAlpha) {
    Canvas* canvas = MakeCanvas(world, "Canvas", 0);
    GameObject* panel = world.CreateObject("Panel", &canvas->transform());
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* image = MakeImage(world, "Button", panel->transform(), {100, 50, 80, 40},
                             Color::FromRGB(255, 128, 0));
    auto* button = image->gameObject().AddComponent<Button>();
    // Without a fade the pressed tint applies at once, so the list can be compared with its final
    // value.
    button->colors.fadeDuration = 0;
    world.Step(0.02);

    // The middle of the button: 100 + 80 / 2 and 50 + 40 / 2.
    EventSystem::Current().PointerDown({140, 70});
    DrawList list = RenderPass::Build(world);
    const DrawItem* item = list.Find("Button");
    ASSERT_NE(item, nullptr);
    Color pressed = button->colors.pressedColor;
    EXPECT_NEAR(item->color.r, pressed.r, 1e-4f);
    // The image's own green is 128 / 255 and is multiplied by the tint. Red is at full, so only
    // the tint remains of it, and blue starts at zero and stays there. The group's 0.5 touches
    // alpha alone.
    EXPECT_NEAR(item->color.g, 128 / 255.0f * pressed.g, 1e-4f);
    EXPECT_NEAR(item->color.b, 0, 1e-4f);
    EXPECT_NEAR(item->color.a, 0.5f * pressed.a, 1e-4f);
    EXPECT_EQ(item->rect(), Rect(100, 50, 80, 40));
}

TEST_F(RenderTest, TextSizesFollowTheCanvasScaler) {
    Screen::SetResolution(960, 540);
    Canvas* canvas = MakeCanvas(world, "Canvas", 0);
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The screen is half the reference in both directions, so the scale is 0.5 whether width or
    // height decides. Font size 40 becomes 20, the best-fit limits 10 and 60 become 5 and 30, and
    // the width of 400 becomes 200.
    scaler->referenceResolution = {1920, 1080};
    GameObject* label = world.CreateObject("Label", &canvas->transform());
    RectTransform& rt = UiLayout::EnsureRectTransform(*label);
    rt.sizeDelta = {400, 100};
    auto* text = label->AddComponent<Text>();
    text->text = "Hello";
    text->fontSize = 40;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = 60;

    DrawList list = RenderPass::Build(world);
    // Asking for the shape as well as the name finds the text item in particular.
    const DrawItem* item = list.Find("Label", DrawShape::Text);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->text.fontSize, 20);
    EXPECT_FLOAT_EQ(item->text.bestFitMin, 5);
    EXPECT_FLOAT_EQ(item->text.bestFitMax, 30);
    EXPECT_FLOAT_EQ(item->size.x, 200);
    EXPECT_EQ(item->text.text, "Hello");
}

TEST_F(RenderTest, FilledImagesAndSpriteNamesCarryTheirLook) {
    Canvas* canvas = MakeCanvas(world, "Canvas", 0);
    Image* bar = MakeImage(world, "Bar", canvas->transform(), {0, 0, 100, 10});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Radial180;
    bar->fillOrigin = 2;
    bar->fillClockwise = false;
    bar->SetFillAmount(0.3f);
    // The sprite name alone selects the look: Knob comes out as an ellipse and UISprite as a panel
    // with rounded corners.
    MakeImage(world, "Knob", canvas->transform(), {0, 0, 20, 20})->sprite = "Knob";
    MakeImage(world, "Panel", canvas->transform(), {0, 0, 100, 50})->sprite = "UISprite";
    MakeImage(world, "Hidden", canvas->transform(), {0, 0, 100, 50}, Color::clear());

    DrawList list = RenderPass::Build(world);
    const DrawItem* b = list.Find("Bar");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->fill.kind, FillKind::Radial180);
    EXPECT_FLOAT_EQ(b->fill.amount, 0.3f);
    EXPECT_EQ(b->fill.origin, 2);
    EXPECT_FALSE(b->fill.clockwise);
    ASSERT_NE(list.Find("Knob"), nullptr);
    EXPECT_EQ(list.Find("Knob")->shape, DrawShape::Ellipse);
    ASSERT_NE(list.Find("Panel"), nullptr);
    EXPECT_GT(list.Find("Panel")->cornerRadius, 0);
    // Fully transparent images cost nothing to draw.
    EXPECT_EQ(list.Find("Hidden"), nullptr);
}

TEST_F(RenderTest, OnlyTheFocusedFieldShowsACaret) {
    Canvas* canvas = MakeCanvas(world, "Canvas", 0);
    auto makeField = [&](const std::string& name, float y) {
        GameObject* root =
            &MakeImage(world, name, canvas->transform(), {0, y, 200, 40})->gameObject();
        GameObject* label = world.CreateObject(name + "Label", &root->transform());
        UiLayout::EnsureRectTransform(*label).Stretch();
        auto* text = label->AddComponent<Text>();
        // The field is given its text component in the callback of the call that creates it,
        // before SetText is used.
        auto* field =
            root->AddComponentWith<InputField>([&](InputField& f) { f.textComponent = text; });
        field->SetText("abc");
        return field;
    };
    InputField* focused = makeField("First", 0);
    makeField("Second", 100);
    // Both fields hold the same text, so focus is the only thing that can make their carets
    // differ.
    focused->ActivateInputField();
    focused->SetCaretPosition(1);

    DrawList list = RenderPass::Build(world);
    ASSERT_NE(list.Find("FirstLabel"), nullptr);
    ASSERT_NE(list.Find("SecondLabel"), nullptr);
    EXPECT_EQ(list.Find("FirstLabel")->text.caret, 1);
    // A caret of -1 means that none is drawn.
    EXPECT_EQ(list.Find("SecondLabel")->text.caret, -1);
}

// The pass keeps what it found of a world between frames; every change made between two frames
// shows in the second, as a pass that walked the whole world afresh would draw it.
TEST_F(RenderTest, EachFrameFollowsTheChangesMadeSinceTheLast) {
    MakeCamera({0, 0, -10});
    ShapeRenderer* a = MakeShape("A", ShapeKind::Rectangle, {}, {1, 1}, Color::red());
    ShapeRenderer* b = MakeShape("B", ShapeKind::Circle, {}, {1, 1}, Color::red(), 1);
    // Set by the "created" step. The steps capture it by reference, so later ones see the new
    // pointer although the table is built while it is still null.
    ShapeRenderer* c = nullptr;
    GameObject* hidden = world.CreateObject("HiddenParent");
    hidden->SetActive(false);
    struct Step {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> names;
    };
    // The steps build on each other: every expected list assumes all earlier changes have been
    // made, so a step cannot be moved or removed alone. B starts with order 1 and C with 0, which
    // is why C comes before B although it was made later, until B's order drops to -1.
    const std::vector<Step> steps = {
        {"first frame", [] {}, {"A", "B"}},
        {"created",
         [&] {
             c = MakeShape("C", ShapeKind::Rectangle, {}, {1, 1}, Color::red());
         },
         {"A", "C", "B"}},
        {"destroyed at the frame's end",
         [&] {
             // Destroy waits for the end of the frame, so the world has to step once before the
             // object is gone. The pointer a must not be used after this.
             world.Destroy(&a->gameObject());
             world.Step(0.02);
         },
         {"C", "B"}},
        {"hidden", [&] { c->gameObject().SetActive(false); }, {"B"}},
        {"shown", [&] { c->gameObject().SetActive(true); }, {"C", "B"}},
        {"renderer disabled", [&] { b->SetEnabled(false); }, {"C"}},
        {"renderer enabled", [&] { b->SetEnabled(true); }, {"C", "B"}},
        {"under an inactive parent",
         [&] { c->transform().SetParent(&hidden->transform()); },
         {"B"}},
        {"back to the top", [&] { c->transform().SetParent(nullptr); }, {"C", "B"}},
        {"sorting order changed", [&] { b->sortingOrder = -1; }, {"B", "C"}},
        {"a second renderer on an object",
         [&] { b->gameObject().AddComponent<TextMesh>()->text = "hi"; },
         {"B", "C", "B"}},  // the text at its own order, made after C
        {"one renderer destroyed now",
         [&] { world.DestroyImmediate(b->gameObject().GetComponent<TextMesh>()); },
         {"B", "C"}},
        {"a renderer swapped for another kind",
         [&] {
             // The object is fetched before its renderer is destroyed, as c can no longer be
             // followed afterwards. From then on the object is looked up by name only.
             GameObject& go = c->gameObject();
             world.DestroyImmediate(c);
             go.AddComponent<SpriteRenderer>()->sprite = "Knob";
         },
         {"B", "C"}},
    };
    for (const Step& step : steps) {
        // The list is built after every single change, so each build starts from what the previous
        // one left behind.
        step.make();
        EXPECT_EQ(Names(RenderPass::Build(world)), step.names) << "after: " << step.change;
    }

    // Moved and changed in place: the next frame has the new place and look.
    const Vector2 before = RenderPass::Build(world).Find("B")->center;
    b->transform().localPosition = {1, 0, 0};
    b->color = Color::blue();
    b->size = {2, 2};
    DrawList list = RenderPass::Build(world);
    const DrawItem* moved = list.Find("B");
    ASSERT_NE(moved, nullptr);
    // The camera shows 2 * 5 units over 180 px, so moving one unit shifts the centre by 18 px and
    // a width of 2 units becomes 36 px.
    EXPECT_NEAR(moved->center.x - before.x, 18, 0.01f);  // a unit is 18 px on this screen
    EXPECT_EQ(moved->color, Color::blue());
    EXPECT_NEAR(moved->size.x, 36, 0.01f);
    ASSERT_NE(list.Find("C"), nullptr);
    // C was a rectangle before the swap, so an ellipse here shows that the new sprite renderer is
    // used and nothing of the old one.
    EXPECT_EQ(list.Find("C")->shape, DrawShape::Ellipse) << "the sprite's own cut";
}

// Worlds drawn in turn, and a world made where a destroyed one was, each draw only their own.
TEST(RenderPassWorlds, EachWorldDrawsOnlyItsOwnRenderers) {
    // Declared before the worlds, so it is still there when the last of them is destroyed.
    testsupport::TestEnvironment env;
    auto fill = [](World& w, const std::string& name) {
        w.CreateObject("Camera")->AddComponent<Camera>();
        w.CreateObject(name)->AddComponent<ShapeRenderer>();
    };
    auto first = std::make_unique<World>();
    fill(*first, "First");
    auto second = std::make_unique<World>();
    fill(*second, "Second");
    // The second round returns to a world after the other was drawn in between, when anything
    // remembered for the wrong world would show.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(Names(RenderPass::Build(*first)), (std::vector<std::string>{"First"}));
        EXPECT_EQ(Names(RenderPass::Build(*second)), (std::vector<std::string>{"Second"}));
    }
    // Both worlds are freed before the third is made, so the third may get the same address as one
    // of them. A world's address alone therefore cannot tell the pass which world it has.
    first.reset();
    second.reset();
    auto third = std::make_unique<World>();
    fill(*third, "Third");
    EXPECT_EQ(Names(RenderPass::Build(*third)), (std::vector<std::string>{"Third"}));
}

struct PlacementCase {
    const char* label;
    Projection projection;
    Vector3 parentPosition;
    Vector3 parentEuler;
    Vector3 parentScale;
};

// The fixture already has a base of its own, so the parameter comes in through the separate
// interface class.
class ShapePlacement : public RenderTest, public ::testing::WithParamInterface<PlacementCase> {};

// Centre, size and turn of a shape come from its whole parent chain, in its scene's plane.
TEST_P(ShapePlacement, FollowsTheTransformChain) {
    const PlacementCase& c = GetParam();
    SetProjection(world, c.projection);
    // The camera stands 10 units off the scene's plane, on the positive side in the top-down
    // projection and on the negative side in the flat one.
    Camera* camera = MakeCamera(RenderSettings::FromPlane(
        {1, -1}, c.projection == Projection::TopDown3D ? 10 : -10, c.projection));
    GameObject* parent = world.CreateObject("Parent");
    parent->transform().localPosition = c.parentPosition;
    parent->transform().SetLocalEulerAngles(c.parentEuler);
    parent->transform().localScale = c.parentScale;
    GameObject* child = world.CreateObject("Child", &parent->transform());
    child->transform().localPosition = RenderSettings::PlaneOffset({0.5f, 0}, c.projection);
    auto* r = child->AddComponent<ShapeRenderer>();
    r->size = {2, 1};
    r->offset = {0, 0.25f};

    DrawList list = RenderPass::Build(world);
    const DrawItem* item = list.Find("Child");
    ASSERT_NE(item, nullptr);
    // The expected centre is worked out apart from the pass, by taking the shape's offset through
    // the child's transform and then through the camera.
    Vector3 centre =
        child->transform().TransformPoint(RenderSettings::PlaneOffset(r->offset, c.projection));
    Vector3 expected = camera->WorldToScreenPoint(centre);
    EXPECT_NEAR(item->center.x, expected.x, 1e-2f);
    EXPECT_NEAR(item->center.y, expected.y, 1e-2f);
    // A point one local unit along x from the shape's centre. The screen vector between the two
    // gives both the pixels per unit and the turn, and the width of 2 units must be twice its
    // length.
    Vector3 alongX = camera->WorldToScreenPoint(
        child->transform().TransformPoint(RenderSettings::PlaneOffset({1, 0.25f}, c.projection)));
    Vector2 ex{alongX.x - expected.x, alongX.y - expected.y};
    EXPECT_NEAR(item->size.x, 2 * ex.magnitude(), 1e-2f);
    float turn = std::atan2(ex.y, ex.x) * Mathf::Rad2Deg;
    // Compares angles around the circle, so 359.99 and -0.01 count as equal.
    EXPECT_NEAR(Mathf::DeltaAngle(item->rotation, turn), 0, 1e-2f);
}

// In the Flat case the parent at (1, 2) is turned by 90, so the child's (0.5, 0) lands at (1, 2.5)
// and the offset moves the centre to (0.75, 2.5). Seen from (1, -1) at 18 px a unit, that is 160 -
// 4.5 = 155.5 across and 90 + 63 = 153 up, with a width of 36 px and a turn of 90.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapePlacement,
    ::testing::Values(
        PlacementCase{"Flat", Projection::Plane2D, {1, 2, 0}, {0, 0, 90}, {1, 1, 1}},
        PlacementCase{"FlatScaled", Projection::Plane2D, {-1, 0, 0}, {0, 0, 30}, {2, 0.5f, 1}},
        PlacementCase{"TopDown", Projection::TopDown3D, {1, 0, 2}, {0, 90, 0}, {1, 1, 1}},
        PlacementCase{"TopDownScaled", Projection::TopDown3D, {0, 5, 0}, {0, -45, 0}, {3, 1, 2}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.label; });

TEST_F(RenderTest, ATurnedObjectTurnsItsShapeOnScreen) {
    MakeCamera({0, 0, -10});
    ShapeRenderer* r = MakeShape("Bar", ShapeKind::Rectangle, {}, {4, 1}, Color::red());
    r->transform().SetLocalEulerAngles({0, 0, 90});
    PixelBuffer frame = Render();
    // 4 x 1 units turned upright: 18 px wide, 72 px tall around the centre.
    Ink ink = FindInk(frame, {255, 0, 0, 255});
    // The limits are pixel centres, so 1 is added to get the width. The tolerance leaves room for
    // edge pixels that are blended and do not match the exact red.
    EXPECT_NEAR(ink.xMax - ink.xMin + 1, 18, 1.5f);
    EXPECT_NEAR(ink.yMax - ink.yMin + 1, 72, 1.5f);
}

}  // namespace
}  // namespace rendertest

#include "engine/physics/debug.h"

namespace {

TEST(DebugLinesDrawn, OnlyWhileTheDebugViewIsOn) {
    testsupport::TestEnvironment env;
    engine::World world;
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->AddComponent<engine::Camera>();
    engine::Debug::SetEnabled(false);
    engine::Debug::DrawLine({0, 0, 0}, {2, 0, 0}, engine::Color::red());
    // The line was requested while the view was off, so it must not appear.
    EXPECT_EQ(engine::RenderPass::Build(world).Find("DebugLine"), nullptr);
    engine::Debug::SetEnabled(true);
    // The line is requested again now that the view is on; only this one is expected in the list.
    engine::Debug::DrawLine({0, 0, 0}, {2, 0, 0}, engine::Color::red());
    engine::DrawList list = engine::RenderPass::Build(world);
    const engine::DrawItem* line = list.Find("DebugLine");
    ASSERT_NE(line, nullptr);
    // The line reaches the list as a four-cornered outline, which gives it a width on screen.
    EXPECT_EQ(line->points.size(), 4u);
    EXPECT_EQ(line->color, engine::Color::red());
    // The switch is a static of Debug and belongs to no world, so it is turned off again for the
    // tests that follow.
    engine::Debug::SetEnabled(false);
}

}  // namespace
