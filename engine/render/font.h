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

/// Where glyphs come from: the software rasteriser asks for measures and coverage and does the
/// rest (wrapping, alignment, colour). Implementations may cache; they are used from one thread.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    virtual FontMetrics Metrics(const FontKey& key) = 0;
    /// Advance width of `utf8` set on one line.
    virtual float Measure(const FontKey& key, std::string_view utf8) = 0;
    /// Coverage of `utf8` set on one line; nullptr when nothing would show.
    virtual std::shared_ptr<const TextMask> Render(const FontKey& key, std::string_view utf8) = 0;
};

}  // namespace engine
