/*
 * Turns colours into pixel bytes and blends them over rows of pixels. BlendSpan writes opaque
 * paint as whole words and otherwise alternates between the fast path for opaque pixels and Over,
 * which hands translucent ones to OverTranslucent.
 */
#include "engine/render/paint.h"

#include "engine/render/pixel_ops.h"

#include <algorithm>
#include <cstring>

namespace engine::raster {

// Colours are weighted by their share of the resulting alpha. Over an empty pixel keep is 0, so
// the paint's colour comes through unchanged with its own alpha. An alpha of at least 1 keeps oa
// above zero for the division.
void OverTranslucent(std::uint8_t* px, const Paint& p, int alpha) {
    float sa = alpha / 255.0f;
    float da = px[3] / 255.0f;
    float keep = da * (1 - sa);
    float oa = sa + keep;
    float inv = 1 / oa;
    px[0] = static_cast<std::uint8_t>((p.r * sa + px[0] * keep) * inv + 0.5f);
    px[1] = static_cast<std::uint8_t>((p.g * sa + px[1] * keep) * inv + 0.5f);
    px[2] = static_cast<std::uint8_t>((p.b * sa + px[2] * keep) * inv + 0.5f);
    px[3] = static_cast<std::uint8_t>(oa * 255 + 0.5f);
}

Paint Paint::Of(const Color& c, bool bgra) {
    Paint p;
    p.r = static_cast<std::uint8_t>(Mathf::Clamp01(bgra ? c.b : c.r) * 255 + 0.5f);
    p.g = static_cast<std::uint8_t>(Mathf::Clamp01(c.g) * 255 + 0.5f);
    p.b = static_cast<std::uint8_t>(Mathf::Clamp01(bgra ? c.r : c.b) * 255 + 0.5f);
    p.a255 = Mathf::Clamp01(c.a) * 255;
    std::uint8_t bytes[4] = {p.r, p.g, p.b, 255};
    std::memcpy(&p.word, bytes, 4);
    return p;
}

void BlendSpan(std::uint8_t* line, int x0, int x1, const Paint& p, int alpha) {
    if (x0 >= x1 || alpha <= 0) return;
    auto* words = reinterpret_cast<std::uint32_t*>(line) + x0;
    const auto n = static_cast<std::size_t>(x1 - x0);
    if (alpha >= 255) {
        FillWords(words, n, p.word);
        return;
    }
    // Over opaque pixels (the usual case: a frame starts cleared to an opaque colour) every
    // channel blends alike, several pixels at a time; those with some transparency go one by one.
    std::size_t i = 0;
    // BlendWords stops at the first pixel that is not opaque, so the inner loop can blend that one
    // before testing the next.
    while ((i += BlendWords(words + i, n - i, p.word, alpha)) < n) {
        do {
            Over(line + (static_cast<std::size_t>(x0) + i) * 4, p, alpha);
        } while (++i < n && line[(static_cast<std::size_t>(x0) + i) * 4 + 3] != 255);
        if (i >= n) return;
    }
}

}  // namespace engine::raster
