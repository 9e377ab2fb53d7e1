#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/base/math.h"

namespace engine::raster {

/// A colour as the rasteriser writes it: straight-alpha bytes (the first, second and third of a
/// pixel), its alpha scaled to 0..255 for coverage, and the opaque pixel word.
struct Paint {
    std::uint8_t r = 0, g = 0, b = 0;
    /// Alpha times 255, unrounded: coverage multiplies it before rounding.
    float a255 = 0;
    std::uint32_t word = 0;

    /// `c` for pixels in RGBA order, or in BGRA order when `bgra`: blending treats the three
    /// colour bytes alike, so only the paint knows the order.
    static Paint Of(const Color& c, bool bgra = false);

    bool opaque() const { return a255 >= 254.5f; }
    bool invisible() const { return a255 < 0.5f; }
    /// The alpha (0..255) at `coverage` (0..1).
    int AlphaAt(float coverage) const { return static_cast<int>(a255 * coverage + 0.5f); }
};

/// Rows of RGBA pixels (four bytes each in that order, rows from the top) and the part of them
/// one pass may write: rows [first, end), columns [left, right). The memory may hold the whole
/// frame or only the pass's rows: `data` holds row `origin`. Each pass of a parallel draw gets
/// its own rows, so passes never write the same pixel.
struct Rows {
    std::uint8_t* data = nullptr;
    std::size_t pitch = 0;
    int origin = 0;
    /// Of the whole frame.
    int width = 0;
    int height = 0;
    int first = 0;
    int end = 0;
    int left = 0;
    int right = 0;

    std::uint8_t* Row(int row) const {
        return data +
               static_cast<std::ptrdiff_t>(row - origin) * static_cast<std::ptrdiff_t>(pitch);
    }
};

/// `p` over a pixel whose own alpha is below 255, at alpha `alpha` (1..254).
void OverTranslucent(std::uint8_t* pixel, const Paint& p, int alpha);

/// v / 255, rounded, for v in 0..255*255.
inline int Div255(int v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

/// `p` over the pixel at alpha `alpha` (1..255): straight-alpha "over", so a frame not cleared
/// to an opaque colour keeps a meaningful alpha.
inline void Over(std::uint8_t* px, const Paint& p, int alpha) {
    if (alpha >= 255) {
        std::memcpy(px, &p.word, 4);
        return;
    }
    if (px[3] != 255) {
        OverTranslucent(px, p, alpha);
        return;
    }
    const int keep = 255 - alpha;
    px[0] = static_cast<std::uint8_t>(Div255(p.r * alpha + px[0] * keep));
    px[1] = static_cast<std::uint8_t>(Div255(p.g * alpha + px[1] * keep));
    px[2] = static_cast<std::uint8_t>(Div255(p.b * alpha + px[2] * keep));
}

/// Blends `p` over the pixel at `coverage` (0..1).
inline void BlendPixel(std::uint8_t* pixel, const Paint& p, float coverage) {
    int alpha = p.AlphaAt(coverage);
    if (alpha > 0) Over(pixel, p, alpha > 255 ? 255 : alpha);
}

/// `p` over columns [x0, x1) of `line` at one alpha (1..255).
void BlendSpan(std::uint8_t* line, int x0, int x1, const Paint& p, int alpha);

/// `p` over columns [x0, x1) of `line` at full coverage.
inline void FillSpan(std::uint8_t* line, int x0, int x1, const Paint& p) {
    if (x1 - x0 == 1) {  // edges ask for single pixels often
        int alpha = p.AlphaAt(1);
        if (alpha > 0) Over(line + static_cast<std::size_t>(x0) * 4, p, alpha > 255 ? 255 : alpha);
        return;
    }
    if (x0 < x1) BlendSpan(line, x0, x1, p, p.AlphaAt(1));
}

}  // namespace engine::raster
