/*
 * Checks world-space text, trails and pitched cameras by running a small world and reading back
 * the draw list. Tests on the shared RenderTest fixture place a camera where drawing matters, add
 * components, and step the world when positions must build up over time. RenderPass::Build then
 * gives items already sorted, so their order can be checked along with their geometry. Trail tests
 * also read the stored points directly, which separates what is recorded from what is drawn. The
 * parameterised tests repeat one check over a table of text anchors or camera poses.
 */
#include <string>

#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "render_fixture.h"

namespace rendertest {
namespace {

// 320x180 pixels over 10 units: 18 pixels per unit.
constexpr float kPpu = 18;

TEST_F(RenderTest, EveryRendererKindSortsTogetherAndAnyCanBeSwitchedOff) {
    MakeCamera({0, 0, -10});
    // Created first but given the higher order, so the list can come out right just by sorting on
    // sortingOrder, not on creation order.
    ShapeRenderer* shape =
        MakeShape("floor", ShapeKind::Rectangle, {0, 0, 0}, {2, 2}, Color::red(), 5);
    GameObject* label = world.CreateObject("label");
    auto* text = label->AddComponent<TextMesh>();
    text->text = "7";
    text->sortingOrder = 1;
    // Asking for the base class finds the concrete renderer, which lets code handle text and
    // shapes alike, as the switching off below does.
    EXPECT_EQ(label->GetComponent<Renderer>(), text);
    EXPECT_EQ(shape->gameObject().GetComponent<Renderer>(), shape);

    DrawList list = RenderPass::Build(world);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].name, "label") << "order 1 under order 5";
    EXPECT_EQ(list.items[1].name, "floor");

    // Switching off goes through the base class and takes effect at the next build; the list built
    // above is a snapshot.
    shape->gameObject().GetComponent<Renderer>()->SetEnabled(false);
    list = RenderPass::Build(world);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].name, "label");
}

// One row of the anchor table. The name becomes part of the test's name.
struct AnchorCase {
    const char* name;
    TextAnchor anchor;
    // Where the anchor puts the text box's centre, as a multiple of its half size from the object.
    float towardX, towardY;
};

// RenderTest takes no parameter itself, so the parameter interface is mixed in beside it.
class TextAnchors : public RenderTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchors, TheAnchorPointOfTheBoxSitsOnTheObject) {
    MakeCamera({0, 0, -10});
    GameObject* go = world.CreateObject("name");
    go->transform().localPosition = {2, 1, 0};
    auto* text = go->AddComponent<TextMesh>();
    text->text = "Player1234\nsecond";
    text->characterSize = 0.5f;
    text->color = Color::yellow();
    text->anchor = GetParam().anchor;

    DrawList list = RenderPass::Build(world);
    const DrawItem* item = list.Find("name", DrawShape::Text);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->space, DrawSpace::World);
    EXPECT_EQ(item->text.text, "Player1234\nsecond");
    // Character size is in world units: 0.5 x 18 = 9 px.
    EXPECT_FLOAT_EQ(item->text.fontSize, 0.5f * kPpu);
    EXPECT_EQ(item->text.alignment, GetParam().anchor);
    EXPECT_EQ(item->color, Color::yellow());
    // The object's own pixel position, (160 + 36, 90 + 18) = (196, 108). The box's centre is
    // measured from here using the item's actual size, so the check does not depend on font
    // widths.
    const Vector2 at{160 + 2 * kPpu, 90 + 1 * kPpu};
    EXPECT_NEAR(item->center.x, at.x + GetParam().towardX * item->size.x * 0.5f, 1e-3f);
    EXPECT_NEAR(item->center.y, at.y + GetParam().towardY * item->size.y * 0.5f, 1e-3f);
    // Two lines of 9 px letters need more than 18 px once the gap between baselines is counted.
    EXPECT_GT(item->size.y, 2 * 0.5f * kPpu) << "two lines tall";
}

INSTANTIATE_TEST_SUITE_P(Table, TextAnchors,
                         ::testing::Values(AnchorCase{"Centre", TextAnchor::MiddleCenter, 0, 0},
                                           AnchorCase{"UpperLeft", TextAnchor::UpperLeft, 1, -1},
                                           AnchorCase{"LowerRight", TextAnchor::LowerRight, -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, AnEmptyWorldTextDrawsNothing) {
    MakeCamera({0, 0, -10});
    // The text is left unset, so the object has a renderer but nothing to show, and no item is
    // made for it.
    world.CreateObject("blank")->AddComponent<TextMesh>();
    EXPECT_TRUE(RenderPass::Build(world).items.empty());
}

// Moves its object along +x by one unit per second of game time.
struct Runner : Component {
    // Uses the step's game time, so the distance covered depends on the time simulated and not on
    // the number of steps.
    void Update() override { transform().Translate({world().time().deltaTime, 0, 0}); }
};

TEST_F(RenderTest, ATrailKeepsTheLastSecondsOfPositionsFadingAndFadesOutWhenItStops) {
    MakeCamera({0, 0, -10});
    GameObject* go = world.CreateObject("dash");
    go->AddComponent<Runner>();
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->width = 0.5f;
    trail->color = Color::FromRGB(0, 255, 0);
    // Keeps a point from each step; a larger distance would merge these, which lie just 0.125
    // units apart.
    trail->minVertexDistance = 0;
    // Sixteen steps of 0.125 s, a length that binary fractions hold exactly, so rounding does not
    // decide whether a point at the age limit stays.
    world.RunFor(2.0, 0.125);

    // Points of the last half second only, oldest first, where the object was.
    const auto& points = trail->points();
    // Five points 0.125 s apart span exactly the trail's 0.5 s, so the one right at the limit is
    // still kept.
    ASSERT_EQ(points.size(), 5u);
    // The newest point is where the object stands after the step's move, not before it.
    EXPECT_NEAR(points.back().position.x, go->transform().position().x, 1e-5f);
    EXPECT_NEAR(points.back().position.x - points.front().position.x, 0.5f, 1e-4f);

    DrawList list = RenderPass::Build(world);
    std::vector<const DrawItem*> bands;
    for (const DrawItem& item : list.items)
        if (item.name == "dash") bands.push_back(&item);
    // Drawn at 2 s: the stretch between the points 0.625 and 0.5 s old has faded out.
    ASSERT_EQ(bands.size(), 3u);
    for (std::size_t i = 0; i + 1 < bands.size(); ++i)
        EXPECT_LT(bands[i]->color.a, bands[i + 1]->color.a) << "older stretches fade";
    EXPECT_EQ(bands.front()->shape, DrawShape::Polygon);
    // The object moves along x, so the height of the band is the trail's width, 0.5 x 18 = 9 px.
    EXPECT_NEAR(bands.back()->size.y, 0.5f * kPpu, 1e-3f);

    // Stops new points while the Runner keeps moving. Two steps age out two of the five points,
    // and three more steps remove the rest.
    trail->emitting = false;
    world.RunFor(0.25, 0.125);
    EXPECT_EQ(trail->points().size(), 3u) << "no new points, the old ones age out";
    world.RunFor(0.375, 0.125);
    EXPECT_TRUE(trail->points().empty());
    EXPECT_TRUE(RenderPass::Build(world).items.empty());
}

TEST_F(RenderTest, ALongTrailIsDrawnInAFewBandsFromItsOldestPointToItsNewest) {
    MakeCamera({0, 0, -10});
    GameObject* go = world.CreateObject("long");
    go->AddComponent<Runner>();
    auto* trail = go->AddComponent<TrailRenderer>();
    // Longer than the 3 s run, so no point ages out and all 30 steps leave one.
    trail->time = 10;
    trail->minVertexDistance = 0;
    world.RunFor(3.0, 0.1);
    ASSERT_EQ(trail->points().size(), 30u);
    DrawList list = RenderPass::Build(world);
    // The 29 stretches between 30 points are grouped into 8 bands, so the number of items does not
    // grow with each point.
    ASSERT_EQ(list.items.size(), 8u);
    const float oldest = 160 + trail->points().front().position.x * kPpu;
    const float newest = 160 + trail->points().back().position.x * kPpu;
    // Movement is toward +x, so the oldest point is the left edge of the first band and the newest
    // the right edge of the last.
    EXPECT_NEAR(list.items.front().Bounds().x, oldest, 1e-2f);
    EXPECT_NEAR(list.items.back().Bounds().xMax(), newest, 1e-2f);
    for (std::size_t i = 0; i + 1 < list.items.size(); ++i) {
        EXPECT_LT(list.items[i].color.a, list.items[i + 1].color.a);
        // Neighbouring bands share an edge; a gap or overlap would show as a seam in the trail.
        EXPECT_NEAR(list.items[i].Bounds().xMax(), list.items[i + 1].Bounds().x, 1e-2f)
            << "the bands meet";
    }
}

// Moves the object by hand and reads the points alone, so it needs neither a Runner nor a camera.
TEST_F(RenderTest, ATrailMergesPointsCloserThanItsLeastDistance) {
    GameObject* go = world.CreateObject("slow");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 10;
    trail->minVertexDistance = 1;
    for (float x : {0.0f, 0.4f, 0.8f, 1.2f, 1.6f}) {
        go->transform().localPosition = {x, 0, 0};
        world.Step(0.1);
    }
    // The newest point follows to 0.8; at 1.2 it is a unit from 0, so 0.8 stays and a new point
    // follows on to 1.6.
    ASSERT_EQ(trail->points().size(), 3u);
    EXPECT_EQ(trail->points()[0].position.x, 0.0f);
    EXPECT_EQ(trail->points()[1].position.x, 0.8f);
    // At 1.6 the object is just 0.8 from the point kept at 0.8, below the distance of 1, so the
    // newest point moves along and no fourth is added.
    EXPECT_EQ(trail->points()[2].position.x, 1.6f);
}

// One camera pose and the point it should centre on, with the ground at y = 0.
struct PitchCase {
    const char* name;
    Vector3 position;
    Vector3 euler;  // of the camera
    // If the forward axis does not reach the ground, because the camera is level or looks up, this
    // is the camera's own position.
    Vector3 centre;
};

class PitchedCamera : public RenderTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchedCamera, CentresWhereItsForwardAxisMeetsTheGround) {
    SetProjection(world, Projection::TopDown3D);
    Camera* camera = MakeCamera(GetParam().position);
    camera->transform().SetEulerAngles(GetParam().euler);
    const Vector3 centre = camera->viewCentre();
    EXPECT_NEAR(centre.x, GetParam().centre.x, 1e-3f);
    EXPECT_NEAR(centre.z, GetParam().centre.z, 1e-3f);
    // The centre must land on the middle of the 320x180 screen, which ties the projection to
    // viewCentre.
    const Vector3 s = camera->WorldToScreenPoint(GetParam().centre);
    EXPECT_NEAR(s.x, 160, 1e-2f);
    EXPECT_NEAR(s.y, 90, 1e-2f);

    // Draws a shape at the same point to check that the render pass agrees with WorldToScreenPoint
    // about where it appears.
    MakeShape("target", ShapeKind::Circle, GetParam().centre, {1, 1}, Color::white());
    const DrawList list = RenderPass::Build(world);
    const DrawItem* item = list.Find("target");
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->center.x, 160, 1e-2f);
    EXPECT_NEAR(item->center.y, 90, 1e-2f);
}

// The arena's camera rides at the fighter + (0, 30, -15), pitched down at it: atan(30 / 15).
INSTANTIATE_TEST_SUITE_P(
    Table, PitchedCamera,
    ::testing::Values(PitchCase{"Level", {4, 10, 2}, {0, 0, 0}, {4, 10, 2}},
                      PitchCase{"StraightDown", {4, 10, 2}, {90, 0, 0}, {4, 0, 2}},
                      PitchCase{"BehindAndAbove", {3, 30, -13}, {63.434948f, 0, 0}, {3, 0, 2}},
                      PitchCase{"Turned", {0, 20, 0}, {45, 90, 0}, {20, 0, 0}},
                      PitchCase{"LookingUp", {1, 5, 1}, {-30, 0, 0}, {1, 5, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rendertest
