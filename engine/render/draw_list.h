#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {

/// What a draw item covers. Rectangles may have rounded corners; a capsule is a rectangle rounded
/// along its shorter side; an ellipse fills its size; a polygon fills `points` (concave and
/// self-touching outlines are filled by the non-zero rule).
enum class DrawShape { Rectangle, Ellipse, Capsule, Polygon, Text };

/// Where an item came from: the world through the main camera, or a canvas in screen space.
enum class DrawSpace { World, Ui };

enum class FillKind { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// The part of a shape that shows, as a filled image has it. `origin` follows the image's
/// `fillOrigin` values: Horizontal (left, right), Vertical (bottom, top), Radial90 (bottom-left,
/// top-left, top-right, bottom-right corner), Radial180 (bottom, left, top, right edge),
/// Radial360 (bottom, right, top, left).
struct DrawFill {
    FillKind kind = FillKind::None;
    float amount = 1;
    int origin = 0;
    bool clockwise = true;
};

/// A label and how it is set inside the item's rectangle. Sizes are in pixels.
struct DrawText {
    std::string text;
    std::string font;
    float fontSize = 14;
    /// Pixels per canvas (or world) unit, for sizes written inside rich-text tags.
    float unitScale = 1;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool richText = true;
    bool bestFit = false;
    float bestFitMin = 10;
    float bestFitMax = 40;
    /// Code-point index of the caret of a focused input field; -1 for none.
    int caret = -1;
};

/// One thing to draw, in screen pixels with the origin at the lower-left corner and y up.
struct DrawItem {
    DrawShape shape = DrawShape::Rectangle;
    DrawSpace space = DrawSpace::World;
    Vector2 center;
    /// Width and height before `rotation`.
    Vector2 size;
    /// Degrees, counter-clockwise on screen, about `center`.
    float rotation = 0;
    float cornerRadius = 0;
    /// Polygon corners on screen.
    std::vector<Vector2> points;
    Color color = Color::white();
    /// Drawn inside the edge of rectangles, ellipses and capsules, centred on polygon edges.
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    DrawFill fill;
    /// Text items only.
    DrawText text;
    int sortingOrder = 0;
    /// Name of the object it belongs to (for tools and tests).
    std::string name;

    /// The unrotated rectangle of `center` and `size`.
    Rect rect() const {
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }
    /// A screen rectangle that holds everything the item may cover (text may spill out of it).
    Rect Bounds() const;
};

/// A frame's drawing, back to front: the world items, then the user interface.
struct DrawList {
    int width = 0;
    int height = 0;
    Color clearColor = Color::black();
    std::vector<DrawItem> items;

    /// The first item of the object named `name` (of `shape`, when given), or nullptr.
    const DrawItem* Find(std::string_view name) const;
    const DrawItem* Find(std::string_view name, DrawShape shape) const;
};

}  // namespace engine
