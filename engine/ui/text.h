#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// A label: UTF-8 text and how to set it inside the rectangle. Shaping, wrapping and best fit
/// are the draw pass's work; these fields are what it reads.
class Text : public Graphic {
public:
    Text() { color = Color::FromRGB(50, 50, 50); }

    std::string text;
    /// Name of the font asset; empty uses the backend's default.
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Shrink or grow the font between the two sizes so the text fits its rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    /// The point of the rectangle the text aligns to, as fractions (0,0 lower-left; 1,1
    /// upper-right).
    static Vector2 AlignmentPoint(TextAnchor anchor);
};

}  // namespace engine
