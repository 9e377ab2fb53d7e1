#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/ui/rect.h"

namespace engine {

/// A piece of one line in one font and colour.
struct TextRun {
    std::string text;
    FontKey key;
    Color color;
    /// Left edge, in screen pixels.
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    /// Left edge and width of the line's ink advance, in screen pixels.
    float x = 0;
    float width = 0;
    /// Screen y of the baseline (y up).
    float baseline = 0;
    float ascent = 0;
    float descent = 0;
    /// Code points of the visible text this line shows: [first, first + count).
    int first = 0;
    int count = 0;
};

/// A text set inside its rectangle, ready to draw.
struct TextLayout {
    std::vector<TextLine> lines;
    /// The base font size used (best fit may change it).
    int fontSize = 0;
    /// The caret, when the text has one, as a thin screen rectangle.
    bool hasCaret = false;
    Rect caret;
};

/// Sets `text` in `rect`: rich-text tags (<b>, <i>, <color=#rrggbb[aa]|name>, <size=n>, when
/// enabled), explicit newlines, word wrapping (a word wider than the line is broken between
/// letters), the best-fit size, vertical truncation (whole lines that do not fit are dropped, the
/// first line always stays), and alignment of each line. `color` is the base colour; tag colours
/// keep its alpha.
TextLayout LayoutText(const DrawText& text, const Rect& rect, Color color, FontRasterizer& fonts);

}  // namespace engine
