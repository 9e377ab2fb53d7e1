#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "block_font.h"
#include "engine/render/raster.h"
#include "reference_raster.h"

namespace rendertest {
namespace {

using namespace engine;

// Items of every kind the rasteriser draws, seeded: shapes of all sizes (below a pixel too),
// upright, quarter-turned and turned, with and without rounded corners, outlines, fills and
// translucency, concave and crossing polygons, partly off the canvas.
class ItemMaker {
public:
    ItemMaker(unsigned seed, Vector2 canvas) : random_(seed), canvas_(canvas) {}

    DrawItem Next() {
        DrawItem item;
        const DrawShape shapes[] = {DrawShape::Rectangle, DrawShape::Rectangle, DrawShape::Ellipse,
                                    DrawShape::Capsule, DrawShape::Polygon};
        item.shape = shapes[Int(0, 4)];
        item.center = {Float(-20, canvas_.x + 20), Float(-20, canvas_.y + 20)};
        item.color = RandomColor();
        if (Int(0, 2) == 0) {
            item.outlineWidth = Float(0.5f, 9);
            item.outlineColor = RandomColor();
        }
        if (item.shape == DrawShape::Polygon) {
            int n = Int(3, 8);
            float reach = Float(2, 70);
            for (int i = 0; i < n; ++i)
                item.points.push_back(item.center +
                                      Vector2{Float(-reach, reach), Float(-reach, reach)});
            return item;
        }
        float big = Int(0, 5) == 0 ? 2.0f : 90.0f;
        item.size = {Float(0.3f, big), Float(0.3f, big)};
        const float turns[] = {0, 90, 180, 270, -90};
        item.rotation = Int(0, 2) == 0 ? Float(-360, 360) : turns[Int(0, 4)];
        if (Int(0, 1) == 0) item.cornerRadius = Float(0, 30);
        if (Int(0, 2) == 0) {
            const FillKind kinds[] = {FillKind::Horizontal, FillKind::Vertical, FillKind::Radial90,
                                      FillKind::Radial180, FillKind::Radial360};
            item.fill = {kinds[Int(0, 4)], Float(0, 1), Int(0, 3), Int(0, 1) == 0};
        }
        return item;
    }

    Color RandomColor() {
        float a = Int(0, 1) == 0 ? 1.0f : Float(0, 1);
        return {Float(0, 1), Float(0, 1), Float(0, 1), a};
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    float Float(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random_);
    }

private:
    std::mt19937 random_;
    Vector2 canvas_;
};

std::string Rgba(const Color& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

std::string Describe(const DrawItem& item) {
    return "shape " + std::to_string(static_cast<int>(item.shape)) + " at " +
           std::to_string(item.center.x) + "," + std::to_string(item.center.y) + " size " +
           std::to_string(item.size.x) + "x" + std::to_string(item.size.y) + " turn " +
           std::to_string(item.rotation) + " corner " + std::to_string(item.cornerRadius) +
           " outline " + std::to_string(item.outlineWidth) + " fill " +
           std::to_string(static_cast<int>(item.fill.kind)) + "/" +
           std::to_string(item.fill.amount) + " from " + std::to_string(item.fill.origin) +
           (item.fill.clockwise ? " clockwise" : " counter-clockwise") + " colour " +
           Rgba(item.color) + " outline colour " + Rgba(item.outlineColor);
}

// Where the fast drawing of `item` differs from the plain one beyond the rounding of a blend;
// empty when it does not.
std::string Mismatch(const DrawItem& item, const PixelBuffer& fast, const PixelBuffer& plain) {
    // A radial sample that lies on the cut line to within float noise may fall either way: a
    // sixteenth of a pixel's coverage, at a pixel or two of an item.
    const bool radial = item.fill.kind == FillKind::Radial90 ||
                        item.fill.kind == FillKind::Radial180 ||
                        item.fill.kind == FillKind::Radial360;
    int worst = 0, wx = 0, wy = 0, off = 0;
    for (int row = 0; row < fast.height(); ++row)
        for (int x = 0; x < fast.width(); ++x) {
            Color32 a = fast.At(x, row), b = plain.At(x, row);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                              std::abs(a.a - b.a)});
            if (d <= 2) continue;
            ++off;
            if (radial && d <= 255 / 16 + 4) continue;
            if (d > worst) worst = d, wx = x, wy = row;
        }
    if (worst == 0 && off <= (radial ? 2 : 0)) return {};
    return Describe(item) + ": " + std::to_string(off) + " pixels differ, the worst by " +
           std::to_string(worst) + " at column " + std::to_string(wx) + ", row " +
           std::to_string(wy);
}

// The spans, edge bands and fill runs give the pixels that working out every pixel of the box
// gives, to the rounding of a blend.
TEST(RasterEquivalence, EveryKindOfShapeDrawsAsThePlainPerPixelWay) {
    const int w = 160, h = 120;
    ItemMaker make(7, {w, h});
    for (int n = 0; n < 300; ++n) {
        DrawItem item = make.Next();
        Color background = make.RandomColor();
        background.a = 1;
        PixelBuffer fast(w, h), plain(w, h);
        fast.Clear(background);
        plain.Clear(background);
        SoftwareRasterizer().DrawItem(item, fast);
        ReferenceRaster::Draw(item, plain);
        const std::string mismatch = Mismatch(item, fast, plain);
        EXPECT_TRUE(mismatch.empty())
            << "item " << n << " on " << Rgba(background) << ": " << mismatch;
    }
}

// Rows and columns that are cut alike are worked out once and written many times: over a
// background that differs from pixel to pixel each still blends over what lies below it.
TEST(RasterEquivalence, ShapesOverAMottledBackgroundDrawAsThePlainWay) {
    const int w = 160, h = 120;
    ItemMaker make(23, {w, h});
    PixelBuffer mottled(w, h);
    std::mt19937 random(5);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = mottled.data() + (static_cast<std::size_t>(row) * w + x) * 4;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(random() & 0xFF);
            p[3] = 255;
        }
    for (int n = 0; n < 300; ++n) {
        DrawItem item = make.Next();
        if (n % 2 == 0) {  // opaque half the time, where whole rows are copied
            item.color.a = 1;
            item.outlineColor.a = 1;
        }
        PixelBuffer fast = mottled, plain = mottled;
        SoftwareRasterizer().DrawItem(item, fast);
        ReferenceRaster::Draw(item, plain);
        const std::string mismatch = Mismatch(item, fast, plain);
        EXPECT_TRUE(mismatch.empty()) << "item " << n << ": " << mismatch;
    }
}

DrawList BusyFrame(int w, int h) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.clearColor = Color::FromRGB(20, 24, 40);
    ItemMaker make(11, {static_cast<float>(w), static_cast<float>(h)});
    for (int n = 0; n < 400; ++n) {
        DrawItem item = make.Next();
        item.size = item.size * 2.5f;
        list.items.push_back(item);
        if (n % 20 == 0) {
            DrawItem label;
            label.shape = DrawShape::Text;
            label.center = item.center;
            label.size = {200, 40};
            label.color = make.RandomColor();
            label.text.text = "Crew <color=#ff8800>hunt</color> " + std::to_string(n);
            label.text.fontSize = static_cast<float>(make.Int(8, 30));
            label.text.alignment = TextAnchor::MiddleCenter;
            label.text.caret = n % 40 == 0 ? 3 : -1;
            list.items.push_back(label);
        }
    }
    return list;
}

// However the rows are split into bands and the bands shared out over threads, every pixel
// comes out as the single-threaded draw has it.
TEST(RasterEquivalence, ParallelDrawsMatchTheSingleThreadedOneOnEveryPixel) {
    const DrawList list = BusyFrame(640, 360);
    BlockFont font;
    SoftwareRasterizer single(&font);
    single.SetThreads(1);
    PixelBuffer expected;
    single.Draw(list, expected);

    struct Split {
        int threads, bandRows;
    };
    for (Split split : {Split{4, 16}, Split{3, 7}, Split{8, 1}, Split{2, 360}}) {
        SoftwareRasterizer parallel(&font);
        parallel.SetThreads(split.threads);
        parallel.SetBandRows(split.bandRows);
        PixelBuffer got;
        for (int frame = 0; frame < 2; ++frame) {  // the second with everything kept warm
            parallel.Draw(list, got);
            ASSERT_EQ(got.width(), expected.width());
            ASSERT_EQ(got.height(), expected.height());
            int differing = 0;
            for (int row = 0; row < got.height(); ++row)
                for (int x = 0; x < got.width(); ++x)
                    differing += got.At(x, row) != expected.At(x, row);
            EXPECT_EQ(differing, 0) << split.threads << " threads, bands of " << split.bandRows
                                    << " rows, frame " << frame;
        }
    }
}

// Opaque rectangles hide what lies under them, so a frame skips drawing there: it still comes
// out as its items drawn one by one over the clear colour.
TEST(RasterEquivalence, AFrameDrawnWholeMatchesItsItemsDrawnOneByOne) {
    DrawList list;
    list.width = 480;
    list.height = 270;
    list.clearColor = Color::FromRGB(10, 12, 30);
    auto rect = [&](Rect r, Color c, float corner = 0, float outline = 0) {
        DrawItem item;
        item.center = r.center();
        item.size = r.size();
        item.color = c;
        item.cornerRadius = corner;
        item.outlineWidth = outline;
        item.outlineColor = Color::FromRGB(200, 200, 40);
        list.items.push_back(item);
    };
    rect({-10, -10, 500, 290}, Color::FromRGB(60, 60, 70));  // the whole frame
    rect({0, 20, 200, 230}, Color::FromRGB(90, 70, 50));     // floors side by side
    rect({200.5f, 20, 150, 230}, Color::FromRGB(50, 90, 70));
    rect({30, 40, 400, 180}, Color::FromRGB(30, 40, 90), 24, 3);   // a rounded panel on top
    rect({100, 60, 260, 100}, Color{0.9f, 0.9f, 0.9f, 0.5f}, 10);  // translucent over it
    DrawList busy = BusyFrame(480, 270);
    for (const DrawItem& item : busy.items)
        if (item.shape != DrawShape::Text) list.items.push_back(item);
    rect({0, 0, 480, 30}, Color::FromRGB(20, 20, 20));  // a bar over everything
    rect({300, 100, 120, 120}, Color::FromRGB(200, 30, 30), 30, 6);

    PixelBuffer whole, oneByOne(480, 270);
    SoftwareRasterizer raster;
    raster.Draw(list, whole);
    oneByOne.Clear(list.clearColor);
    for (const DrawItem& item : list.items) raster.DrawItem(item, oneByOne);
    int differing = 0;
    for (int row = 0; row < 270; ++row)
        for (int x = 0; x < 480; ++x) differing += whole.At(x, row) != oneByOne.At(x, row);
    EXPECT_EQ(differing, 0);
}

// A window's memory in blue-green-red order gets the same picture as a screenshot's buffer.
TEST(RasterEquivalence, MemoryInEitherByteOrderHoldsTheBuffersPixels) {
    const DrawList list = BusyFrame(320, 180);
    BlockFont font;
    SoftwareRasterizer raster(&font);
    PixelBuffer buffer;
    raster.Draw(list, buffer);
    for (bool bgra : {false, true}) {
        const int pitch = 320 * 4 + 12;  // rows padded, as a window's may be
        std::vector<std::uint8_t> memory(static_cast<std::size_t>(pitch) * 180, 7);
        raster.Draw(list, FrameMemory{memory.data(), pitch, bgra});
        int differing = 0;
        for (int row = 0; row < 180; ++row)
            for (int x = 0; x < 320; ++x) {
                const std::uint8_t* p =
                    memory.data() + static_cast<std::size_t>(row) * pitch + x * 4;
                Color32 c =
                    bgra ? Color32{p[2], p[1], p[0], p[3]} : Color32{p[0], p[1], p[2], p[3]};
                differing += c != buffer.At(x, row);
            }
        EXPECT_EQ(differing, 0) << (bgra ? "BGRA" : "RGBA");
        EXPECT_EQ(memory[320 * 4], 7) << "the padding of a row is left alone";

        std::vector<std::uint8_t> copied(memory.size(), 7);
        CopyPixels(buffer, FrameMemory{copied.data(), pitch, bgra});
        EXPECT_EQ(copied, memory) << "a copied buffer matches a drawn frame";
    }
}

}  // namespace
}  // namespace rendertest
