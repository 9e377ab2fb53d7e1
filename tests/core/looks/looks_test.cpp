/*
 * Tests the shapes that Looks adds to objects, by rendering small scenes and examining the pixels
 * or the draw list. DrawCrewmember renders one crewmember with a hat in a chosen projection, and
 * its callers locate body, visor and hat by colour. The door and vent tests use the RenderTest
 * fixture and its world instead. Exact colours tie the parts together, so a changed tint must be
 * changed in the constants as well.
 */
#include <memory>

#include "core/looks/looks.h"
#include "engine/render/render_fixture.h"
#include "support/test_environment.h"

namespace rendertest {
namespace {

using core::Looks;

const Color kCrew = Color::FromRGB(200, 30, 40);
// The same tint as kCrew in the byte form that FindInk looks for; the two must be kept equal.
const Color32 kCrew32{200, 30, 40, 255};
// The visor colour is not passed to Looks by these tests, so this has to match what AddCrewmember
// draws.
const Color32 kVisor32{150, 210, 235, 255};
// Must equal the colour given to AddHat in DrawCrewmember.
const Color32 kHat32{40, 200, 60, 255};

// A crewmember with a hat, drawn in a scene of `projection` on a fresh world.
PixelBuffer DrawCrewmember(Projection projection, Vector3 scale = Vector3::one()) {
    Screen::SetResolution(320, 180);
    World world;
    SetProjection(world, projection);
    GameObject* eye = world.CreateObject("Camera");
    // FromPlane turns a point on the play plane and a distance from it into a position for the
    // projection, so the same numbers describe the same view in both.
    eye->transform().localPosition = RenderSettings::FromPlane({0, 0}, 10, projection);
    eye->AddComponent<Camera>()->orthographicSize = 2;
    GameObject* crew = world.CreateObject("Crew");
    // Standing one unit off the centre makes a mix-up of the axes visible as a shifted picture.
    crew->transform().localPosition = RenderSettings::FromPlane({1, 0}, 0, projection);
    crew->transform().localScale = scale;
    Looks::AddCrewmember(*crew, kCrew, 1.5f);
    Looks::AddHat(*crew, Looks::HatStyle::TopHat, Color::FromRGB(40, 200, 60), 1.5f);
    PixelBuffer frame;
    SoftwareRasterizer().Draw(RenderPass::Build(world), frame);
    Screen::ResetToDefaults();
    return frame;
}

// Both frames have the same size, so they can be compared pixel by pixel. A pixel counts as
// different when a colour channel is more than 2 steps apart, which leaves room for rounding.
TEST(Looks, ACrewmemberLooksTheSameIn2DAndFromAbove) {
    testsupport::TestEnvironment env;
    PixelBuffer flat = DrawCrewmember(Projection::Plane2D);
    PixelBuffer above = DrawCrewmember(Projection::TopDown3D);
    int differing = 0;
    for (int row = 0; row < flat.height(); ++row)
        for (int x = 0; x < flat.width(); ++x) {
            Color32 a = flat.At(x, row), b = above.At(x, row);
            differing +=
                std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
        }
    EXPECT_EQ(differing, 0);
    // Two empty frames would also be equal, so this makes sure that a crewmember was drawn.
    EXPECT_GT(FindInk(flat, kCrew32).count, 500);
}

TEST(Looks, TheHatSitsOnTopOfTheBodyAndTheVisorFacesForward) {
    testsupport::TestEnvironment env;
    PixelBuffer frame = DrawCrewmember(Projection::Plane2D);
    Ink body = FindInk(frame, kCrew32);
    Ink visor = FindInk(frame, kVisor32);
    Ink hat = FindInk(frame, kHat32);
    ASSERT_GT(body.count, 0);
    ASSERT_GT(visor.count, 0);
    ASSERT_GT(hat.count, 0);
    // Larger y is higher up in these measurements. The hat may reach two pixels down into the
    // body, but not further.
    EXPECT_GE(hat.yMin, body.yMax - 2);
    EXPECT_GT(hat.mean.x, body.xMin);
    EXPECT_LT(hat.mean.x, body.xMax);
    // Facing right: the visor is right of the body's middle, in its upper half.
    EXPECT_GT(visor.mean.x, body.mean.x);
    EXPECT_GT(visor.mean.y, body.mean.y);
}

// A negative x scale mirrors the figure, so the visor must move to the left of the body's middle.
TEST(Looks, AMirroredCrewmemberFacesLeft) {
    testsupport::TestEnvironment env;
    PixelBuffer frame = DrawCrewmember(Projection::Plane2D, {-1, 1, 1});
    Ink body = FindInk(frame, kCrew32);
    Ink visor = FindInk(frame, kVisor32);
    ASSERT_GT(visor.count, 0);
    EXPECT_LT(visor.mean.x, body.mean.x);
}

// Both doors are one unit wide and are probed 0.2 from their centre, where a closed panel reaches
// and an open one does not. At 0.378 from the centre, still within the half width of 0.5, the open
// door shows its panel pushed aside.
TEST_F(RenderTest, DoorsShowWhetherTheyAreOpen) {
    MakeCamera({0, 0, -10}, 2);
    Color panel = Color::FromRGB(140, 150, 165);
    GameObject* closed = world.CreateObject("Closed");
    closed->transform().localPosition = {-1, 0, 0};
    Looks::AddDoor(*closed, {1, 2}, false, panel);
    GameObject* open = world.CreateObject("Open");
    open->transform().localPosition = {1, 0, 0};
    Looks::AddDoor(*open, {1, 2}, true, panel);

    PixelBuffer frame = Render();
    Camera* camera = Camera::main();
    // Takes a world position and reads the pixel drawn there, so the checks below can be written
    // in units.
    auto at = [&](Vector3 p) {
        Vector3 s = camera->WorldToScreenPoint(p);
        return frame.AtScreen({s.x, s.y});
    };
    // Beside the seam of the closed door is its panel; the open one shows its frame there.
    EXPECT_EQ(at({-1.2f, -0.3f, 0}), Color32::From(panel));
    EXPECT_NE(at({1.2f, -0.3f, 0}), Color32::From(panel));
    EXPECT_EQ(at({1.378f, -0.3f, 0}), Color32::From(panel));
}

// One pair of limits serves both objects: 0.61 is half the vent's width of 1.2 and 0.51 half the
// box's height of 1, each with 0.01 to spare. The limits are scaled to pixels, because the bounds
// of a draw item are in screen space.
TEST_F(RenderTest, BoxesAndVentsDrawInsideTheirSize) {
    MakeCamera({0, 0, -10}, 2);
    GameObject* box = world.CreateObject("Box");
    box->transform().localPosition = {-1.5f, 0, 0};
    Looks::AddBox(*box, Color::FromRGB(180, 120, 60), {1, 1});
    GameObject* vent = world.CreateObject("Vent");
    vent->transform().localPosition = {1.5f, 0, 0};
    Looks::AddVent(*vent, {1.2f, 0.8f});

    DrawList list = RenderPass::Build(world);
    Camera* camera = Camera::main();
    for (const char* name : {"Box", "Vent"}) {
        GameObject* go = world.Find(name);
        Vector3 c = camera->WorldToScreenPoint(go->transform().position());
        float ppu = camera->pixelsPerUnit();
        for (const DrawItem& item : list.items) {
            if (item.name != name) continue;
            Rect b = item.Bounds();
            EXPECT_GE(b.x, c.x - 0.61f * ppu) << name;
            EXPECT_LE(b.xMax(), c.x + 0.61f * ppu) << name;
            EXPECT_GE(b.y, c.y - 0.51f * ppu) << name;
            EXPECT_LE(b.yMax(), c.y + 0.51f * ppu) << name;
        }
    }
}

}  // namespace
}  // namespace rendertest
