#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::raster {

/// Runs of 32-bit pixels handled several at a time (the compiler's vector types: SSE2 on
/// x86-64, plain code elsewhere); every result equals the one-pixel-at-a-time arithmetic.

/// Sets `n` pixels to `word`.
void FillWords(std::uint32_t* pixels, std::size_t n, std::uint32_t word);

/// Blends the opaque pixel `word` at `alpha` (1..254) over the first of `n` pixels up to the
/// first one whose alpha is below 255, each channel rounded as (s * alpha + d * (255 - alpha))
/// / 255 (the pixels stay opaque); returns how many it blended (`n` when all were opaque).
std::size_t BlendWords(std::uint32_t* pixels, std::size_t n, std::uint32_t word, int alpha);

/// Copies `n` pixels; `swapRedBlue` swaps the first and third byte of each (RGBA to BGRA).
void CopyPixels(std::uint32_t* to, const std::uint32_t* from, std::size_t n, bool swapRedBlue);

}  // namespace engine::raster
