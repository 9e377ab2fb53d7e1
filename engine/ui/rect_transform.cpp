/*
 * Answers both rectangle queries through a fresh `UiLayout::Resolve`; `rect()` shifts the size so
 * the pivot sits at (0,0).
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/ui_layout.h"

namespace engine {

Rect RectTransform::GetScreenRect() const {
    return UiLayout::Resolve(gameObject()).rect;
}

Rect RectTransform::rect() const {
    Vector2 size = UiLayout::Resolve(gameObject()).localSize;
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

}  // namespace engine
