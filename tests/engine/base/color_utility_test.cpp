/*
 * Checks which texts are read as HTML colours, what a refused text leaves behind, and how colours
 * are written back as hex digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/color_utility.h"

using engine::Color;
using engine::ColorUtility;

namespace {

TEST(ColorUtilityTest, ReadsHtmlColoursAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        bool ok;
        Color want;
    };
    // In the short forms each digit is doubled: #F80 means FF 88 00, or 255, 136, 0, and the last
    // 4 of #F804 gives an alpha of 44 hex, or 68.
    const Case cases[] = {
        {"#FF8000", true, Color::FromRGB(255, 128, 0)},
        {"#ff800040", true, Color::FromRGB(255, 128, 0, 64)},
        {"#F80", true, Color::FromRGB(255, 136, 0)},
        {"#F804", true, Color::FromRGB(255, 136, 0, 68)},
        {"#000000FF", true, Color::black()},
        {"red", true, Color::red()},
        {"ReD", true, Color::red()},
        {"teal", true, Color::FromRGB(0, 128, 128)},
        {"lightblue", true, Color::FromRGB(173, 216, 230)},
        {"", false, {}},
        {"#", false, {}},
        {"#F8", false, {}},
        {"#FF80000", false, {}},
        {"#FF8000FF0", false, {}},
        {"#FF80Z0", false, {}},
        {"FF8000", false, {}},
        {"#FF8000 ", false, {}},
        {"light blue", false, {}},
        {"reddish", false, {}},
    };
    for (const Case& c : cases) {
        // Preset to a colour that no case yields, so a refused text that still wrote to it would
        // be noticed.
        Color out = Color::FromRGB(1, 2, 3, 4);
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.want : Color::FromRGB(1, 2, 3, 4)) << c.text;
    }
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color::FromRGB(255, 128, 0)), "FF8000");
    // Channels are clamped to 0..1 first, so 2 gives FF and -1 gives 00; 0.5 * 255 = 127.5 rounds
    // up to 80 hex.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color{2, -1, 0.5f, 1}), "FF0080FF");
}

}  // namespace
