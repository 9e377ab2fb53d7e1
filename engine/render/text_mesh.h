#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"

namespace engine {

/// A text in the world, drawn through the main camera like a shape's label: upright on screen,
/// at the object's position in its scene's plane, `characterSize` world units (times the
/// object's scale) per line. A "\n" in `text` starts a new line. `anchor` says which point of the
/// text's box sits on the object's position (MiddleCenter: its centre; UpperLeft: its upper-left
/// corner) and how the lines align. Nothing is drawn for an empty text. See `Renderer` for when
/// it is drawn.
class TextMesh : public Renderer {
public:
    std::string text;
    /// Height of one line in world units.
    float characterSize = 0.5f;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// Distance of the lines as a share of their height.
    float lineSpacing = 1;
    FontStyle fontStyle = FontStyle::Normal;
};

}  // namespace engine
