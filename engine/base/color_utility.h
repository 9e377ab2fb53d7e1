#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace engine {

/// HTML colour texts.
struct ColorUtility {
    /// Reads `text` into `color`: a hash sign and 3, 4, 6 or 8 hexadecimal digits (#RGB, #RGBA,
    /// #RRGGBB, #RRGGBBAA; in the short forms each digit stands for itself twice; without alpha
    /// the colour is opaque), or one of the names below, in any case of letters. Nothing else is
    /// read: no blanks, no missing hash, no other lengths. On failure returns false and leaves
    /// `color` as it was.
    ///
    /// Names: aqua, black, blue, brown, cyan, darkblue, fuchsia, gray, green, grey, lightblue,
    /// lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    /// "RRGGBB" and "RRGGBBAA" in capitals, each channel clamped and rounded to 0..255.
    static std::string ToHtmlStringRGB(const Color& color);
    static std::string ToHtmlStringRGBA(const Color& color);
};

}  // namespace engine
