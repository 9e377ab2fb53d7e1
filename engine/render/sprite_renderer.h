#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/physics/shape.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_table.h"

namespace engine {

/// Draws the picture `sprite` names in the `SpriteTable` on a world object: the sprite's size
/// (local units of its scene's plane, see `RenderSettings`), centred on the object, in the
/// sprite's colour times `color`, with the sprite's label upright across it. The transform's
/// position, rotation and scale (and its parents') apply; `flipX` and `flipY` mirror it. A name
/// with no sprite draws nothing. Data only, read by the render pass (see `Renderer`).
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    /// The table's sprite for `sprite`, or nullptr (valid until the table changes).
    const Sprite* GetSprite() const { return SpriteTable::Find(sprite); }
    /// The drawn picture's box in world space (the plane's axes and the object's depth); empty
    /// (both corners at the object's position) without a sprite.
    Bounds bounds() const;

    /// Adds a renderer of `spriteName` (for scene builders).
    static SpriteRenderer* Add(GameObject& object, std::string spriteName, int sortingOrder = 0);
};

}  // namespace engine
