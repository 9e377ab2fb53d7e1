/*
 * Finds the world box of a sprite renderer's picture and adds renderers to objects: the sprite is
 * looked up by name, and its four corners go through the scene's projection and then the
 * transform.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/render_settings.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    const Vector3 at = t.position();
    const Sprite* s = GetSprite();
    if (!s) return {at, at};
    const Projection p = RenderSettings::ProjectionOf(scene());
    const Vector2 half = s->size * 0.5f;
    Bounds b{at, at};
    bool first = true;
    // The corners go one by one because turning widens the box: a 1 by 1 sprite turned 45 degrees
    // in its plane spans about 1.41 each way.
    for (Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y},
                           Vector2{half.x, half.y}, Vector2{-half.x, half.y}}) {
        const Vector3 w = t.TransformPoint(RenderSettings::PlaneOffset(corner, p));
        if (first) {
            b = {w, w};
            first = false;
            continue;
        }
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
    }
    return b;
}

SpriteRenderer* SpriteRenderer::Add(GameObject& object, std::string spriteName, int sortingOrder) {
    auto* r = object.AddComponent<SpriteRenderer>();
    r->sprite = std::move(spriteName);
    r->sortingOrder = sortingOrder;
    return r;
}

}  // namespace engine
