/*
 * Counts how often the font is asked for a glyph, first through a rasterizer that keeps glyphs
 * between draws, then through the cache alone with a small limit. The font's render counter is the
 * evidence in both: a repeated glyph must leave it where it was.
 */
#include <gtest/gtest.h>

#include "block_font.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/raster.h"

namespace rendertest {
namespace {

using namespace engine;

DrawList Timer(const std::string& text, int size = 20) {
    DrawList list;
    list.width = 200;
    list.height = 60;
    DrawItem label;
    label.shape = DrawShape::Text;
    label.center = {100, 30};
    label.size = {200, 60};
    label.text.text = text;
    label.text.fontSize = static_cast<float>(size);
    label.text.alignment = TextAnchor::MiddleCenter;
    list.items.push_back(label);
    return list;
}

// A label that changes every frame (a timer) costs only the glyphs not shown before.
TEST(GlyphCache, EachGlyphIsAskedOfTheFontOncePerSize) {
    BlockFont font;
    SoftwareRasterizer raster(&font);
    PixelBuffer frame;
    raster.Draw(Timer("4:59"), frame);
    EXPECT_EQ(font.renders, 4);
    // Glyphs 4, : and 5 are known by now, so this draw asks for one more and the next for none: 4
    // + 1 = 5.
    raster.Draw(Timer("4:58"), frame);
    raster.Draw(Timer("4:59"), frame);
    EXPECT_EQ(font.renders, 5) << "only the 8 was new";
    raster.Draw(Timer("4:59", 30), frame);
    EXPECT_EQ(font.renders, 9) << "another size is another set of glyphs";

    BlockFont other;
    raster.SetFonts(&other);
    raster.Draw(Timer("4:59"), frame);
    EXPECT_EQ(other.renders, 4) << "new fonts start afresh";
}

TEST(GlyphCache, DropsEverythingPastItsLimitAndAsksAgain) {
    BlockFont font;
    GlyphCache cache(3);
    FontKey key{"", 20, FontStyle::Normal};
    auto a = cache.Get(font, key, U'a');
    cache.Get(font, key, U'b');
    cache.Get(font, key, U'c');
    EXPECT_EQ(cache.size(), 3u);
    // The fourth glyph goes past the limit of 3: the three held are dropped together and d alone
    // remains, hence a size of 1 rather than 3.
    cache.Get(font, key, U'd');
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(font.renders, 4);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 0) << "a glyph handed out outlives the drop";
    // The cache no longer holds a, even though the test still does, so this costs a fifth render.
    cache.Get(font, key, U'a');
    EXPECT_EQ(font.renders, 5);
}

}  // namespace
}  // namespace rendertest
