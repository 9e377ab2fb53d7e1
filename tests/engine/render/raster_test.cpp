/*
 * Draws single items, and in one test a whole list, through SoftwareRasterizer into small
 * in-memory buffers, then reads pixels back. Most tests begin with Canvas, a buffer cleared to
 * blue, and Box, a red rectangle item that a test may reshape, fill or turn. A pixel equal to kRed
 * was fully painted and one equal to kBlue was left alone; a smoothed edge matches neither. Linear
 * fills, radial fills, shapes and polygon windings run from case tables through one body each.
 * Sample points are in screen coordinates, with y counted upwards from the bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_font.h"
#include "engine/render/raster.h"
#include "support/test_environment.h"

namespace rendertest {
namespace {

using namespace engine;

const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

DrawItem Box(Rect r, Color color = Color::red()) {
    DrawItem item;
    item.shape = DrawShape::Rectangle;
    item.center = r.center();
    item.size = r.size();
    item.color = color;
    return item;
}

PixelBuffer Canvas(int w, int h, Color clear = Color::blue()) {
    PixelBuffer buffer(w, h);
    buffer.Clear(clear);
    return buffer;
}

// The match is exact, so a pixel that an edge only partly covers does not count as red.
bool IsRed(const PixelBuffer& b, Vector2 p) {
    return b.AtScreen(p) == kRed;
}

// The share of a row's pixels that are red.
float RedShareOfRow(const PixelBuffer& b, float y) {
    int red = 0;
    // Adding 0.5 samples the centre of each column, and each true comparison adds one to the
    // count.
    for (int x = 0; x < b.width(); ++x) red += IsRed(b, {x + 0.5f, y});
    return static_cast<float>(red) / static_cast<float>(b.width());
}

TEST(PixelBuffer, ScreenPointsCountFromTheBottomLeft) {
    PixelBuffer b = Canvas(4, 3);
    // The item covers exactly one pixel, the bottom-left one. In a buffer 3 rows high that pixel
    // is stored in row 2.
    SoftwareRasterizer().DrawItem(Box({0, 0, 1, 1}), b);
    EXPECT_EQ(b.At(0, 2), kRed);  // the bottom row is the last one stored
    EXPECT_EQ(b.AtScreen({0.5f, 0.5f}), kRed);
    EXPECT_EQ(b.At(0, 0), kBlue);
    // Reading outside the buffer has to give a default Color32, neither red nor blue.
    EXPECT_EQ(b.At(9, 9), Color32{});
}

struct LinearFill {
    const char* label;
    FillKind kind;
    int origin;
    float amount;
    // Both ends are compared strictly against pixel centres. The empty case uses -1 for both, so
    // no centre can fall between them.
    float firstShown, lastShown;  // the filled span along the fill axis, in pixels of 0..100
};

class LinearFills : public testsupport::EnvironmentTestWithParam<LinearFill> {};

TEST_P(LinearFills, ShowOnlyTheFilledPartFromTheOrigin) {
    const LinearFill& c = GetParam();
    PixelBuffer b = Canvas(100, 100);
    DrawItem bar = Box({0, 0, 100, 100});
    bar.fill = {c.kind, c.amount, c.origin, true};
    SoftwareRasterizer().DrawItem(bar, b);
    for (int i = 0; i < 100; ++i) {
        float at = i + 0.5f;
        Vector2 p = c.kind == FillKind::Horizontal ? Vector2{at, 50} : Vector2{50, at};
        // For LeftSixty, pixel 59 has its centre at 59.5 and must be red, while pixel 60 at 60.5
        // must not. The fills end on whole pixels, so no column is half covered and an exact
        // colour test is enough.
        bool expected = at > c.firstShown && at < c.lastShown;
        EXPECT_EQ(IsRed(b, p), expected) << "at " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinearFills,
    ::testing::Values(LinearFill{"LeftSixty", FillKind::Horizontal, 0, 0.6f, 0, 60},
                      LinearFill{"RightQuarter", FillKind::Horizontal, 1, 0.25f, 75, 100},
                      LinearFill{"BottomHalf", FillKind::Vertical, 0, 0.5f, 0, 50},
                      LinearFill{"TopTenth", FillKind::Vertical, 1, 0.1f, 90, 100},
                      LinearFill{"Empty", FillKind::Horizontal, 0, 0, -1, -1},
                      LinearFill{"Full", FillKind::Vertical, 1, 1, 0, 100}),
    [](const ::testing::TestParamInfo<LinearFill>& info) { return info.param.label; });

TEST(SoftwareRasterizer, ABarAtSixtyPercentFillsSixtyPercentOfItsRow) {
    PixelBuffer b = Canvas(300, 20);
    DrawItem bar = Box({10, 5, 280, 10});
    bar.fill = {FillKind::Horizontal, 0.6f, 0, true};
    SoftwareRasterizer().DrawItem(bar, b);
    // The bar is 280 px wide, so 60% is 168 px, which is 0.56 of the 300 px row. Multiplying by
    // 300/280 turns that back into a share of the bar, 0.6. The tolerance of 0.005 allows about
    // 1.4 px of error.
    EXPECT_NEAR(RedShareOfRow(b, 10) * 300 / 280, 0.6f, 0.005f);
    // The bar spans y 5 to 15, so the row at 2 lies under it and must hold no red at all.
    EXPECT_EQ(RedShareOfRow(b, 2), 0);
}

// What an origin number means depends on the kind. For Radial360, 0 to 3 are the bottom, right,
// top and left; for Radial180 they are the bottom, left, top and right edges; for Radial90 they
// are the lower-left, upper-left, upper-right and lower-right corners.
struct RadialFill {
    const char* label;
    FillKind kind;
    int origin;
    bool clockwise;
    float amount;
    // Which of the sample points show: upper-right, upper-left, lower-left, lower-right.
    bool ur, ul, ll, lr;
};

class RadialFills : public testsupport::EnvironmentTestWithParam<RadialFill> {};

TEST_P(RadialFills, SweepFromTheirOriginInTheirDirection) {
    const RadialFill& c = GetParam();
    PixelBuffer b = Canvas(100, 100);
    DrawItem dial = Box({0, 0, 100, 100});
    // DrawFill takes the amount before the origin, while the case table lists it after the
    // direction, so the fields are reordered here.
    dial.fill = {c.kind, c.amount, c.origin, c.clockwise};
    SoftwareRasterizer().DrawItem(dial, b);
    // The points avoid the axes and the diagonal, where a sweep may end. Seen from the centre,
    // (80, 70) lies at about 34 degrees. Seen from the lower-left corner it lies at about 41, just
    // under the diagonal, so half of a clockwise Radial90 from that corner, which covers 90 down
    // to 45, leaves it blue.
    EXPECT_EQ(IsRed(b, {80, 70}), c.ur) << "upper right";
    EXPECT_EQ(IsRed(b, {20, 70}), c.ul) << "upper left";
    EXPECT_EQ(IsRed(b, {20, 30}), c.ll) << "lower left";
    EXPECT_EQ(IsRed(b, {80, 30}), c.lr) << "lower right";
}

// ThreeQuarters starts at the top and goes 270 degrees clockwise, through the right, the bottom
// and up to the left, so only the upper-left point stays unfilled. TopEdgeCounterHalf pivots on
// the middle of the top edge, begins towards the left and turns 90 of its 180 degrees to point
// straight down, which again covers the left half.
INSTANTIATE_TEST_SUITE_P(
    Table, RadialFills,
    ::testing::Values(
        RadialFill{"TopClockwiseQuarter", FillKind::Radial360, 2, true, 0.25f, 1, 0, 0, 0},
        RadialFill{"BottomClockwiseQuarter", FillKind::Radial360, 0, true, 0.25f, 0, 0, 1, 0},
        RadialFill{"BottomCounterQuarter", FillKind::Radial360, 0, false, 0.25f, 0, 0, 0, 1},
        RadialFill{"RightClockwiseHalf", FillKind::Radial360, 1, true, 0.5f, 0, 0, 1, 1},
        RadialFill{"LeftCounterHalf", FillKind::Radial360, 3, false, 0.5f, 0, 0, 1, 1},
        RadialFill{"ThreeQuarters", FillKind::Radial360, 2, true, 0.75f, 1, 0, 1, 1},
        RadialFill{"Nothing", FillKind::Radial360, 0, true, 0, 0, 0, 0, 0},
        RadialFill{"Everything", FillKind::Radial360, 0, true, 1, 1, 1, 1, 1},
        // Half of a quarter turn about the lower-left corner: above the diagonal.
        RadialFill{"CornerHalf", FillKind::Radial90, 0, true, 0.5f, 0, 1, 1, 0},
        RadialFill{"CornerCounterHalf", FillKind::Radial90, 0, false, 0.5f, 1, 0, 0, 1},
        // Half of a half turn about the bottom edge's middle: the left half.
        RadialFill{"EdgeHalf", FillKind::Radial180, 0, true, 0.5f, 0, 1, 1, 0},
        RadialFill{"TopEdgeCounterHalf", FillKind::Radial180, 2, false, 0.5f, 0, 1, 1, 0}),
    [](const ::testing::TestParamInfo<RadialFill>& info) { return info.param.label; });

struct ShapeCase {
    const char* label;
    DrawShape shape;
    Vector2 size;
    float rotation;
    float cornerRadius;
    // The points are offsets on the screen and do not turn with the item. TurnedEllipse therefore
    // expects its long axis to hold (0, 45).
    std::vector<Vector2> inside, outside;  // relative to the centre
};

class Shapes : public testsupport::EnvironmentTestWithParam<ShapeCase> {};

TEST_P(Shapes, CoverTheirAreaOnly) {
    const ShapeCase& c = GetParam();
    PixelBuffer b = Canvas(200, 200);
    // Only the colour of this box survives; its shape, centre and size are replaced below.
    DrawItem item = Box({0, 0, 1, 1});
    item.shape = c.shape;
    item.center = {100, 100};
    item.size = c.size;
    item.rotation = c.rotation;
    item.cornerRadius = c.cornerRadius;
    SoftwareRasterizer().DrawItem(item, b);
    for (Vector2 p : c.inside) EXPECT_TRUE(IsRed(b, item.center + p)) << p.x << "," << p.y;
    // Outside points must still be blue, not merely something other than red, so a faint smear of
    // partial coverage fails too.
    for (Vector2 p : c.outside) EXPECT_EQ(b.AtScreen(item.center + p), kBlue) << p.x << "," << p.y;
}

// The outside points sit close to the outline, often within the bounding box. For the capsule the
// cap's centre is at (30, 0) with radius 20, so (48, 18) is 25.5 away and outside. The rounded
// corner has its centre at (30, 30) with radius 20: (40, 40) is 14.1 away and inside, (48, 48) is
// 25.5 away and outside. On the turned rectangle, (45, 0) is 31.8 from the long axis, well past
// its half-height of 10.
INSTANTIATE_TEST_SUITE_P(Table, Shapes,
                         ::testing::Values(ShapeCase{"Ellipse",
                                                     DrawShape::Ellipse,
                                                     {100, 50},
                                                     0,
                                                     0,
                                                     {{0, 0}, {45, 0}, {0, 22}},
                                                     {{0, 30}, {45, 20}, {55, 0}}},
                                           ShapeCase{"TurnedEllipse",
                                                     DrawShape::Ellipse,
                                                     {100, 50},
                                                     90,
                                                     0,
                                                     {{0, 45}, {22, 0}},
                                                     {{45, 0}, {0, 55}}},
                                           ShapeCase{"Capsule",
                                                     DrawShape::Capsule,
                                                     {100, 40},
                                                     0,
                                                     0,
                                                     {{25, 15}, {45, 0}},
                                                     {{48, 18}, {0, 22}}},
                                           ShapeCase{"RoundedCorners",
                                                     DrawShape::Rectangle,
                                                     {100, 100},
                                                     0,
                                                     20,
                                                     {{0, 45}, {40, 40}},
                                                     {{48, 48}}},
                                           ShapeCase{"TurnedRectangle",
                                                     DrawShape::Rectangle,
                                                     {100, 20},
                                                     45,
                                                     0,
                                                     {{30, 30}, {-30, -30}},
                                                     {{30, -30}, {45, 0}}}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             return info.param.label;
                         });

// The parameter says whether the corner list is reversed before drawing.
class Polygons : public testsupport::EnvironmentTestWithParam<bool> {};

// An L: the notch stays empty whichever way round its corners are listed.
TEST_P(Polygons, ConcaveOutlinesKeepTheirNotch) {
    std::vector<Vector2> l{{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
    if (GetParam()) std::reverse(l.begin(), l.end());
    PixelBuffer b = Canvas(120, 120);
    DrawItem item = Box({0, 0, 100, 100});
    item.shape = DrawShape::Polygon;
    // Polygon points are screen positions, so the shift puts the L over 10 to 110 with arms 40 px
    // wide. The point (80, 80) is then in the notch, and (115, 30) is just past the end of the
    // lower arm.
    for (Vector2 p : l) item.points.push_back(p + Vector2{10, 10});
    SoftwareRasterizer().DrawItem(item, b);
    EXPECT_TRUE(IsRed(b, {30, 90}));
    EXPECT_TRUE(IsRed(b, {90, 30}));
    EXPECT_TRUE(IsRed(b, {30, 30}));
    EXPECT_EQ(b.AtScreen({80, 80}), kBlue);
    EXPECT_EQ(b.AtScreen({115, 30}), kBlue);
}

INSTANTIATE_TEST_SUITE_P(BothWindings, Polygons, ::testing::Bool());

TEST(SoftwareRasterizer, OutlinesLieInsideTheEdgeOverTheFill) {
    PixelBuffer b = Canvas(120, 120);
    DrawItem item = Box({10, 10, 100, 100});
    item.shape = DrawShape::Ellipse;
    item.outlineWidth = 8;
    item.outlineColor = Color::black();
    SoftwareRasterizer().DrawItem(item, b);
    // The circle's top edge is at y 110 and the 8 px outline reaches inwards to 102, so 106 is
    // mid-line. At 112 the point is 2 px outside, where a line centred on the edge would still
    // have left ink.
    EXPECT_EQ(b.AtScreen({60, 106}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(b.AtScreen({60, 60}), kRed);
    EXPECT_EQ(b.AtScreen({60, 112}), kBlue);
}

TEST(SoftwareRasterizer, TranslucentColoursBlendAndEdgesAreSmoothed) {
    PixelBuffer b = Canvas(20, 20);
    SoftwareRasterizer r;
    r.DrawItem(Box({0, 0, 10, 20}, {1, 0, 0, 0.5f}), b);
    Color32 mixed = b.AtScreen({5, 5});
    // Half of 255 is 127.5, which may round either way, hence the tolerance of 1. Alpha stays 255
    // because the background is opaque.
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 127, 1);
    EXPECT_EQ(mixed.a, 255);
    // An edge through the middle of a pixel covers half of it.
    PixelBuffer edge = Canvas(20, 20);
    // The edge at 10.5 splits the pixel from 10 to 11, so half red over blue should leave its red
    // channel near 128.
    r.DrawItem(Box({0, 0, 10.5f, 20}), edge);
    EXPECT_NEAR(edge.AtScreen({10.5f, 5}).r, 128, 1);
}

TEST(SoftwareRasterizer, DrawClearsToTheListColourAtItsSize) {
    DrawList list;
    list.width = 30;
    list.height = 10;
    list.clearColor = Color::FromRGB(1, 2, 3);
    list.items.push_back(Box({0, 0, 5, 5}));
    // The buffer starts at the wrong size on purpose: Draw has to resize it to the list's 30 x 10.
    PixelBuffer b(4, 4);
    SoftwareRasterizer().Draw(list, b);
    EXPECT_EQ(b.width(), 30);
    EXPECT_EQ(b.height(), 10);
    EXPECT_EQ(b.AtScreen({20, 8}), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(b.AtScreen({2, 2}), kRed);
}

DrawItem Label(const std::string& text, Rect r, TextAnchor anchor) {
    DrawItem item = Box(r, Color::white());
    item.shape = DrawShape::Text;
    item.text.text = text;
    item.text.fontSize = 20;
    item.text.alignment = anchor;
    return item;
}

TEST(SoftwareRasterizer, TextInksItsLettersWhereTheLayoutPutsThem) {
    BlockFont font;
    PixelBuffer b = Canvas(200, 100);
    // The rasteriser is handed a pointer to the font, so the font is declared first and outlives
    // it.
    SoftwareRasterizer(&font).DrawItem(Label("ab", {0, 0, 200, 100}, TextAnchor::MiddleCenter), b);
    // Two 10 px letters centred: a block over x 91..99, a gap at 100, a block from 101.
    const Color32 white{255, 255, 255, 255};
    EXPECT_EQ(b.AtScreen({95, 50}), white);
    EXPECT_EQ(b.AtScreen({105, 50}), white);
    EXPECT_EQ(b.AtScreen({100.5f, 50}), kBlue);
    EXPECT_EQ(b.AtScreen({85, 50}), kBlue);
    // The point is 15 px above the middle, clear of 20 px letters centred there.
    EXPECT_EQ(b.AtScreen({95, 65}), kBlue);
}

TEST(SoftwareRasterizer, TextWithoutFontsIsSkipped) {
    PixelBuffer b = Canvas(50, 50);
    // With no font given, a text item has to leave the buffer as it was.
    SoftwareRasterizer().DrawItem(Label("ab", {0, 0, 50, 50}, TextAnchor::MiddleCenter), b);
    EXPECT_EQ(b.AtScreen({25, 25}), kBlue);
}

TEST(SoftwareRasterizer, AFocusedFieldDrawsItsCaret) {
    BlockFont font;
    PixelBuffer b = Canvas(200, 40);
    DrawItem field = Label("abc", {0, 0, 200, 40}, TextAnchor::MiddleLeft);
    // The caret is a count of the letters before it, so 3 puts it behind the last one, at x 30.
    // The caret is narrow: x 33 must already be clear.
    field.text.caret = 3;
    SoftwareRasterizer(&font).DrawItem(field, b);
    // After three 10 px letters.
    EXPECT_EQ(b.AtScreen({30.5f, 20}), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(b.AtScreen({33, 20}), kBlue);
}

}  // namespace
}  // namespace rendertest
