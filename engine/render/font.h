#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"

namespace engine {

/// A font at one pixel size and style. An empty `font` is the backend's default face.
struct FontKey {
    std::string font;
    int size = 14;
    FontStyle style = FontStyle::Normal;

    friend bool operator==(const FontKey&, const FontKey&) = default;
};

/// Vertical measures of a font in pixels: above and below the baseline, and from one baseline
/// to the next.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineSkip = 0;
};

/// A line of text as 8-bit coverage, rows from the top; the top row is `ascent` above the
/// baseline.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

/// One glyph as 8-bit coverage, rows from the top, placed from the pen on the baseline: its
/// first column lies `left` pixels right of the pen and its first row `top` pixels above the
/// baseline; the next glyph's pen is `advance` further on. `lead` is how far its ink may reach
/// left of the pen: a text's first glyph is set that much to the right, so the ink starts where
/// the text does.
struct GlyphMask {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0;
    int lead = 0;
    std::vector<std::uint8_t> alpha;
};

/// Where glyphs come from: the software rasteriser asks for measures and coverage and does the
/// rest (wrapping, alignment, colour, keeping glyphs between frames). Implementations may
/// cache; they are used from one thread.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    virtual FontMetrics Metrics(const FontKey& key) = 0;
    /// Advance width of `utf8` set on one line.
    virtual float Measure(const FontKey& key, std::string_view utf8) = 0;
    /// Coverage of `utf8` set on one line; nullptr when nothing would show.
    virtual std::shared_ptr<const TextMask> Render(const FontKey& key, std::string_view utf8) = 0;
    /// The glyph of the code point `c`, for texts drawn glyph by glyph; one without ink (a
    /// space) has an empty mask and its advance; nullptr when the font cannot be used. The
    /// default sets the one-letter text with `Render` and `Measure`, its top row at the ascent.
    virtual std::shared_ptr<const GlyphMask> Glyph(const FontKey& key, char32_t c);
};

}  // namespace engine
