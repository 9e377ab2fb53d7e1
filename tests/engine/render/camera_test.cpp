/*
 * Checks the camera's mapping between world and screen in both projections, and which camera
 * counts as the main one. The conversion table compares computed points with numbers worked out by
 * hand and then maps them back. The landing table goes through the renderer instead: it draws a
 * disc, finds its pixels and converts their mean back to the world, so drawing and conversion have
 * to agree with each other.
 */
#include "render_fixture.h"

namespace rendertest {
namespace {

struct ConversionCase {
    const char* label;
    Projection projection;
    Vector3 camera;
    // Half the height of the view in world units, so a pixel scale is height / (2 * size).
    float size;
    int width, height;
    Vector3 world;
    // Pixels from the lower left corner in x and y, with the distance in front of the camera in z.
    Vector3 screen;  // expected
};

class CameraConversion : public RenderTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(CameraConversion, WorldToScreenAndBackAgree) {
    const ConversionCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    SetProjection(world, c.projection);
    Camera* camera = MakeCamera(c.camera, c.size);

    Vector3 s = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
    // The depth in z goes back in as well; without it the point's position along the view
    // direction could not be recovered.
    Vector3 back = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    EXPECT_NEAR(back.z, c.world.z, 1e-4f);
}

// In FlatMoved the scale is 1080 / 5 = 216 and the point lies 2 units above the camera, so y is
// 540 + 432 = 972 and the depth 1 + 10 = 11. In TopDownX the scale is 800 / 8 = 100, giving x =
// 400 - 400 = 0 and y = 400 - 200 = 200. Portrait puts the point on the upper left corner, at zero
// depth.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraConversion,
    ::testing::Values(
        // 1080 px over 10 units: 108 px per unit, the camera's position at the screen centre.
        ConversionCase{
            "Flat", Projection::Plane2D, {0, 0, -10}, 5, 1920, 1080, {5, 0, 0}, {1500, 540, 10}},
        ConversionCase{"FlatMoved",
                       Projection::Plane2D,
                       {3, -2, -10},
                       2.5f,
                       1920,
                       1080,
                       {3, 0, 1},
                       {960, 540 + 2 * 216, 11}},
        // From above: z runs up the screen and the height is the distance below the camera.
        ConversionCase{"TopDown",
                       Projection::TopDown3D,
                       {2, 20, 3},
                       5,
                       1920,
                       1080,
                       {2, 0, 8},
                       {960, 1080, 20}},
        ConversionCase{
            "TopDownX", Projection::TopDown3D, {0, 10, 0}, 4, 800, 800, {-4, 1, -2}, {0, 200, 9}},
        ConversionCase{
            "Portrait", Projection::Plane2D, {0, 0, 0}, 8, 720, 1280, {-4.5f, 8, 0}, {0, 1280, 0}}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.label; });

TEST_F(RenderTest, MainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
    Camera* plain = MakeCamera({}, 5, "Untagged");
    Camera* tagged = MakeCamera({}, 5, "MainCamera");
    // The tag outweighs the order of creation, as the untagged camera was made first.
    EXPECT_EQ(Camera::main(), tagged);

    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);

    Camera* second = MakeCamera({}, 5, "MainCamera");
    // The component itself stays enabled here; the inactive object alone must rule the camera out,
    // tag or not.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), plain);

    plain->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

struct LandingCase {
    const char* label;
    Projection projection;
    Vector3 camera;
    Vector3 shape;
};

class ShapeLanding : public RenderTest, public ::testing::WithParamInterface<LandingCase> {};

// The disc's drawn pixels, read back through the camera, give the disc's own position.
TEST_P(ShapeLanding, DrawnWhereScreenToWorldPointSays) {
    const LandingCase& c = GetParam();
    SetProjection(world, c.projection);
    Camera* camera = MakeCamera(c.camera, 5);
    MakeShape("Disc", ShapeKind::Circle, c.shape, {1, 1}, Color::red());

    PixelBuffer frame = Render();
    Ink ink = FindInk(frame, {255, 0, 0, 255});
    ASSERT_GT(ink.count, 100);  // 18 px across: most of the disc is solid
    // Any depth would do, because ToPlane drops it before the comparison.
    Vector3 back = camera->ScreenToWorldPoint({ink.mean.x, ink.mean.y, 0});
    Vector2 expected = RenderSettings::ToPlane(c.shape, c.projection);
    Vector2 got = RenderSettings::ToPlane(back, c.projection);
    // One pixel in world units, about 0.056 at 18 pixels per unit, since a mean of whole pixels
    // can't be trusted much closer.
    float tolerance = 1.0f / camera->pixelsPerUnit();
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
}

// FlatCorner and TopDownHigh also move the camera off the origin, so a mapping that ignored its
// position would fail.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeLanding,
    ::testing::Values(LandingCase{"FlatCentre", Projection::Plane2D, {0, 0, -10}, {0, 0, 0}},
                      LandingCase{"FlatCorner", Projection::Plane2D, {1, 1, -10}, {-5, 3, 0}},
                      LandingCase{"TopDown", Projection::TopDown3D, {0, 10, 0}, {4, 0, -2.5f}},
                      // Height does not move a shape seen from above.
                      LandingCase{"TopDownHigh", Projection::TopDown3D, {-2, 10, 1}, {1, 3, 2}}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return info.param.label; });

}  // namespace
}  // namespace rendertest
