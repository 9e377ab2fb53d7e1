/*
 * Builds a single glyph from the calls that set a whole line of text.
 */
#include "engine/render/font.h"

#include <cmath>

#include "engine/ui/utf8.h"

namespace engine {

std::shared_ptr<const GlyphMask> FontRasterizer::Glyph(const FontKey& key, char32_t c) {
    std::string utf8 = EncodeUtf8(std::u32string(1, c));
    auto glyph = std::make_shared<GlyphMask>();
    glyph->advance = Measure(key, utf8);
    // Without a mask the glyph keeps zero size but its advance still moves the pen.
    if (auto mask = Render(key, utf8)) {
        glyph->width = mask->width;
        glyph->height = mask->height;
        glyph->top = static_cast<int>(std::lround(Metrics(key).ascent));
        glyph->alpha = mask->alpha;
    }
    return glyph;
}

}  // namespace engine
