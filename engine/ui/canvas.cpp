/*
 * Finds the root of a canvas tree through the transform parents and takes the scale of the whole
 * tree from that root.
 */
#include "engine/ui/canvas.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_layout.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* top = this;
    // Climbs on after a match, so the highest canvas wins and not the nearest.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) top = c;
    return const_cast<Canvas*>(top);
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ComputeScaleFactor(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, Screen::dpi());
}

// The layout object is ensured here, before anything asks this canvas for its rectangle.
void Canvas::Awake() {
    UiLayout::EnsureRectTransform(gameObject());
}

}  // namespace engine
