#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/render/pixel_ops.h"

namespace rendertest {
namespace {

using namespace engine::raster;

std::uint8_t Blended(int s, int d, int alpha) {
    unsigned v = static_cast<unsigned>(s * alpha + d * (255 - alpha) + 128);
    return static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
}

// Runs of every length around the widths handled at once, at every alpha, give the bytes the
// one-pixel formula gives, and leave the pixels beside the run alone.
TEST(PixelOps, BlendWordsMatchesTheOnePixelFormula) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int alpha = 1; alpha <= 254; ++alpha)
        for (std::size_t n = 0; n <= 19; ++n) {
            std::vector<std::uint8_t> pixels((n + 2) * 4);
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : byte(random));
            const std::uint8_t source[4] = {static_cast<std::uint8_t>(byte(random)),
                                            static_cast<std::uint8_t>(byte(random)),
                                            static_cast<std::uint8_t>(byte(random)), 255};
            std::uint32_t word;
            std::memcpy(&word, source, 4);
            std::vector<std::uint8_t> expected = pixels;
            for (std::size_t i = 4; i < (n + 1) * 4; ++i)
                expected[i] = Blended(source[i % 4], pixels[i], alpha);
            std::vector<std::uint32_t> words(n + 2);
            std::memcpy(words.data(), pixels.data(), pixels.size());
            ASSERT_EQ(BlendWords(words.data() + 1, n, word, alpha), n);
            std::memcpy(pixels.data(), words.data(), pixels.size());
            ASSERT_EQ(pixels, expected) << "alpha " << alpha << ", " << n << " pixels";
        }
}

// A pixel that is not wholly opaque stops the run wherever it lies: the pixels before it are
// blended, it and those after it are left for the caller.
TEST(PixelOps, BlendWordsStopsAtThePixelThatIsNotOpaque) {
    std::mt19937 random(9);
    const std::uint8_t source[4] = {200, 30, 90, 255};
    std::uint32_t word;
    std::memcpy(&word, source, 4);
    for (std::size_t n = 1; n <= 19; ++n)
        for (std::size_t stop = 0; stop < n; ++stop) {
            std::vector<std::uint8_t> pixels(n * 4);
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : random() & 0xFF);
            pixels[stop * 4 + 3] = static_cast<std::uint8_t>(random() % 255);
            std::vector<std::uint8_t> expected = pixels;
            for (std::size_t i = 0; i < stop * 4; ++i)
                expected[i] = Blended(source[i % 4], pixels[i], 77);
            std::vector<std::uint32_t> words(n);
            std::memcpy(words.data(), pixels.data(), pixels.size());
            ASSERT_EQ(BlendWords(words.data(), n, word, 77), stop) << n << " pixels";
            std::memcpy(pixels.data(), words.data(), pixels.size());
            ASSERT_EQ(pixels, expected) << "stopped at " << stop << " of " << n;
        }
}

}  // namespace
}  // namespace rendertest
