/*
 * Attaches a shape renderer and copies the caller's values unchecked, leaving points, outline and
 * text at their defaults.
 */
#include "engine/render/shape_renderer.h"

#include "engine/object/game_object.h"

namespace engine {

ShapeRenderer* ShapeRenderer::Add(GameObject& object, ShapeKind shape, Vector2 size, Color color,
                                  int sortingOrder, Vector2 offset, float cornerRadius) {
    // A second call adds another shape beside the first.
    auto* r = object.AddComponent<ShapeRenderer>();
    r->shape = shape;
    r->size = size;
    r->color = color;
    r->sortingOrder = sortingOrder;
    r->offset = offset;
    r->cornerRadius = cornerRadius;
    return r;
}

}  // namespace engine
