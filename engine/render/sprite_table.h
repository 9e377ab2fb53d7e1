#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/shape.h"

namespace engine {

/// How a picture is cut out: the whole rectangle, a rectangle with rounded corners (a fifth of
/// its shorter side), the ellipse inside it, or a capsule along its longer side.
enum class SpriteShape { Rectangle, Rounded, Ellipse, Capsule };

/// A named picture (there are no image files): a size in world units, a colour, a shape and an
/// optional label drawn across it. A renderer's or image's colour multiplies `color`.
struct Sprite {
    std::string name;
    Vector2 size{1, 1};
    Color color = Color::white();
    SpriteShape shape = SpriteShape::Rectangle;
    /// Drawn centred, upright, in `labelColor`, half as tall as the sprite (empty: none).
    std::string label;
    Color labelColor = Color::white();

    /// The picture's own box, centred on its pivot, in its plane (z = 0).
    Bounds bounds() const {
        return {{-size.x * 0.5f, -size.y * 0.5f, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
    }
};

/// The one table of pictures: `SpriteRenderer::sprite` and `Image::sprite` are names in it.
///
/// Names are compared without case. A name with no entry of its own may contain a keyword (the
/// first added that matches wins): "KnobSmall" draws as "knob". Anything else has no sprite: a
/// renderer draws nothing, an image stays a plain rectangle. The table starts with the UI's
/// shapes ("circle", "knob", "round", "uisprite", white, keywords of themselves); `Reset` goes
/// back to that. Main thread only; a change shows in the next drawn frame.
class SpriteTable {
public:
    /// Defines or replaces the sprite of `sprite.name`.
    static void Add(Sprite sprite);
    /// Names that contain `word` (without case) draw as the sprite `spriteName`.
    static void Keyword(std::string_view word, std::string_view spriteName);
    /// The sprite for `name` by its own entry or a keyword; nullptr when none. Valid until the
    /// table next changes.
    static const Sprite* Find(std::string_view name);
    /// True when `name` has an entry of its own.
    static bool Has(std::string_view name);
    /// The defined sprites' names, in the order they were first added.
    static std::vector<std::string> Names();
    static void Reset();
};

}  // namespace engine
