#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/math.h"

namespace engine::raster {

/// A colour as the rasteriser writes it: straight-alpha bytes, its alpha scaled to 0..255 for
/// coverage, and the opaque pixel word.
struct Paint {
    std::uint8_t r = 0, g = 0, b = 0;
    /// Alpha times 255, unrounded: coverage multiplies it before rounding.
    float a255 = 0;
    std::uint32_t word = 0;

    static Paint Of(const Color& c);

    bool opaque() const { return a255 >= 254.5f; }
    bool invisible() const { return a255 < 0.5f; }
    /// The alpha (0..255) at `coverage` (0..1).
    int AlphaAt(float coverage) const { return static_cast<int>(a255 * coverage + 0.5f); }
};

/// Rows of RGBA pixels (four bytes each in that order, rows from the top) and the part of them
/// one pass may write: rows [first, end) and every column. The memory may hold the whole frame
/// or only the pass's rows (a band kept in the cache): `data` holds row `origin`. Each pass of a
/// parallel draw gets its own rows, so passes never write the same pixel.
struct Rows {
    std::uint8_t* data = nullptr;
    std::size_t pitch = 0;
    int origin = 0;
    /// Of the whole frame.
    int width = 0;
    int height = 0;
    int first = 0;
    int end = 0;

    std::uint8_t* Row(int row) const {
        return data +
               static_cast<std::ptrdiff_t>(row - origin) * static_cast<std::ptrdiff_t>(pitch);
    }
};

/// `p` over the pixel at alpha `alpha` (1..255): straight-alpha "over", so a frame not cleared
/// to an opaque colour keeps a meaningful alpha.
void Over(std::uint8_t* pixel, const Paint& p, int alpha);

/// Blends `p` over the pixel at `coverage` (0..1).
inline void BlendPixel(std::uint8_t* pixel, const Paint& p, float coverage) {
    int alpha = p.AlphaAt(coverage);
    if (alpha > 0) Over(pixel, p, alpha > 255 ? 255 : alpha);
}

/// `p` over columns [x0, x1) of `line` at full coverage.
void FillSpan(std::uint8_t* line, int x0, int x1, const Paint& p);
/// `p` over columns [x0, x1) of `line` at one alpha (1..255).
void BlendSpan(std::uint8_t* line, int x0, int x1, const Paint& p, int alpha);

}  // namespace engine::raster
