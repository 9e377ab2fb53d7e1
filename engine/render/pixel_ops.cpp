/*
 * Fills, blends and copies runs of four-byte pixels, several at a time where the processor allows.
 * BlendWords takes the widest steps first and hands what is left to narrower ones, down to single
 * pixels. Every width uses the same integer rounding, so a pixel's result does not depend on which
 * step handled it. Blending stops at the first pixel that is not opaque, and the count returned
 * tells the caller where to go on.
 */
#include "engine/render/pixel_ops.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// AVX2 code is compiled in through per-function targets, so it may run only after HasAvx2 has said
// yes.
#define CREW_AVX2 1
#endif

namespace engine::raster {

namespace {

typedef std::uint32_t U32x4 __attribute__((vector_size(16)));
#if !defined(__SSE2__)
typedef std::uint16_t U16x8 __attribute__((vector_size(16)));
typedef std::uint8_t U8x8 __attribute__((vector_size(8)));
#endif

// Built from bytes in memory order, so the mask picks a pixel's fourth byte on either endianness.
std::uint32_t AlphaByte() {
    const std::uint8_t bytes[4] = {0, 0, 0, 255};
    std::uint32_t w;
    std::memcpy(&w, bytes, 4);
    return w;
}

#if !defined(__SSE2__)
// Two pixels' bytes widened, blended and narrowed back.
inline void BlendTwo(std::uint8_t* p, U16x8 source, std::uint16_t keep) {
    U8x8 bytes;
    std::memcpy(&bytes, p, 8);
    // The largest sum is 255 * 255 + 128 = 65153, and adding its high byte gives 65407, so 16-bit
    // lanes do not overflow.
    U16x8 v = __builtin_convertvector(bytes, U16x8) * keep + source;
    v = (v + (v >> 8)) >> 8;
    bytes = __builtin_convertvector(v, U8x8);
    std::memcpy(p, &bytes, 8);
}
#endif

#if defined(CREW_AVX2)
// The processor is asked once: the build itself targets plain x86-64.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Sixteen widened channels: (d * keep + s * alpha + 128), divided by 255 as the one-pixel way.
__attribute__((target("avx2"))) inline __m256i Blend16(__m256i v, __m256i keeps, __m256i source) {
    // The low half of each product is the whole product here, because keep and channel are both at
    // most 255.
    v = _mm256_add_epi16(_mm256_mullo_epi16(v, keeps), source);
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// Eight pixels a step while all eight are opaque, each lane worked out as the four-pixel steps
// work it out; returns how many it blended.
__attribute__((target("avx2"))) std::size_t BlendOpaqueAvx2(std::uint32_t* pixels, std::size_t n,
                                                            std::uint32_t word, int alpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(AlphaByte()));
    // The paint's share is the same for every pixel, so it is worked out once, with the rounding
    // 128 already added.
    const __m256i source = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(word)), zero),
                           _mm256_set1_epi16(static_cast<short>(alpha))),
        _mm256_set1_epi16(128));
    const __m256i keeps = _mm256_set1_epi16(static_cast<short>(255 - alpha));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(pixels + i);
        const __m256i d = _mm256_loadu_si256(at);
        // The test holds only if every alpha bit set in the mask is also set in the pixels, so one
        // translucent pixel ends the wide steps.
        if (!_mm256_testc_si256(d, opaque)) break;
        // Unpacking and packing both keep to 128-bit halves, so the pixels stay in order.
        _mm256_storeu_si256(
            at, _mm256_packus_epi16(Blend16(_mm256_unpacklo_epi8(d, zero), keeps, source),
                                    Blend16(_mm256_unpackhi_epi8(d, zero), keeps, source)));
    }
    return i;
}
#endif

}  // namespace

// Writes through memcpy, so the pixels need no 16-byte alignment; the last loop sets the up to
// seven left over.
void FillWords(std::uint32_t* pixels, std::size_t n, std::uint32_t word) {
    const U32x4 v = {word, word, word, word};
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::memcpy(pixels + i, &v, 16);
        std::memcpy(pixels + i + 4, &v, 16);
    }
    for (; i < n; ++i) pixels[i] = word;
}

// Returns the index of the first pixel it did not blend, which is n when all were opaque. The
// word's alpha byte must be 255 for the pixels to stay opaque: 255 * keep + 255 * alpha comes back
// as 255.
std::size_t BlendWords(std::uint32_t* pixels, std::size_t n, std::uint32_t word, int alpha) {
    std::uint8_t s[4];
    std::memcpy(s, &word, 4);
    const auto a = static_cast<std::uint16_t>(alpha);
    const auto keep = static_cast<std::uint16_t>(255 - alpha);
    const std::uint32_t opaque = AlphaByte();
    std::size_t i = 0;
#if defined(CREW_AVX2)
    // The steps below go on from this index, and so pick up opaque pixels in a group of eight that
    // was refused or cut short by the end.
    if (HasAvx2()) i = BlendOpaqueAvx2(pixels, n, word, alpha);
#endif
#if defined(__SSE2__)
    // Four pixels a step: their bytes widened to 16 bits in two halves, blended, packed back.
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(opaque));
    const __m128i source = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(word)), zero),
                        _mm_set1_epi16(static_cast<short>(a))),
        _mm_set1_epi16(128));
    const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
    auto blend = [&](__m128i v) {
        v = _mm_add_epi16(_mm_mullo_epi16(v, keeps), source);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i d = _mm_loadu_si128(at);
        // Each of the 16 mask bits stands for one byte, so 0xFFFF means that all four alphas are
        // 255.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alphas), alphas)) != 0xFFFF) break;
        _mm_storeu_si128(at, _mm_packus_epi16(blend(_mm_unpacklo_epi8(d, zero)),
                                              blend(_mm_unpackhi_epi8(d, zero))));
    }
#else
    U16x8 source;
    // Eight lanes hold two pixels, so the paint's four bytes are repeated.
    for (int c = 0; c < 8; ++c) source[c] = static_cast<std::uint16_t>(s[c % 4] * a + 128);
    auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
    for (; i + 4 <= n; i += 4) {
        // Anding the four words keeps an alpha bit only where all of them have it.
        if ((pixels[i] & pixels[i + 1] & pixels[i + 2] & pixels[i + 3] & opaque) != opaque) break;
        BlendTwo(bytes + i * 4, source, keep);
        BlendTwo(bytes + i * 4 + 8, source, keep);
    }
#endif
    for (; i < n; ++i) {
        if ((pixels[i] & opaque) != opaque) break;
        auto* px = reinterpret_cast<std::uint8_t*>(pixels + i);
        for (int c = 0; c < 4; ++c) {
            // With a channel of 100, a paint of 200 and an alpha of 128, v is 100 * 127 + 200 *
            // 128 + 128 = 38428, and the next line makes it 150.
            unsigned v = static_cast<unsigned>(px[c]) * keep + s[c] * a + 128u;
            px[c] = static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
        }
    }
    return i;
}

// Copies n pixels, exchanging the first and third byte of each if asked. The two ranges must not
// overlap, as memcpy requires.
void CopyPixels(std::uint32_t* to, const std::uint32_t* from, std::size_t n, bool swapRedBlue) {
    if (!swapRedBlue) {
        std::memcpy(to, from, n * 4);
        return;
    }
    if constexpr (std::endian::native == std::endian::little) {
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            U32x4 w;
            std::memcpy(&w, from + i, 16);
            // In a little-endian word the first byte is the lowest, so 0xAABBCCDD becomes
            // 0xAADDCCBB: the second and fourth bytes stay and the other two change places.
            w = (w & 0xFF00FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
            std::memcpy(to + i, &w, 16);
        }
        for (; i < n; ++i) {
            const std::uint32_t w = from[i];
            to[i] = (w & 0xFF00FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
        }
    } else {
        // The masks above assume little-endian words, so other machines exchange the bytes by
        // their place in memory.
        const auto* in = reinterpret_cast<const std::uint8_t*>(from);
        auto* out = reinterpret_cast<std::uint8_t*>(to);
        for (std::size_t i = 0; i < n * 4; i += 4) {
            out[i] = in[i + 2];
            out[i + 1] = in[i + 1];
            out[i + 2] = in[i];
            out[i + 3] = in[i + 3];
        }
    }
}

}  // namespace engine::raster
