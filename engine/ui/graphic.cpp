/*
 * Works out the color a graphic draws with, from its own color, a tint that fades over frames and
 * the alpha of the canvas groups above.
 */
#include "engine/ui/graphic.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_layout.h"

namespace engine {

Rect Graphic::GetScreenRect() const {
    return UiLayout::ScreenRect(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

void Graphic::CrossFadeColor(Color target, float duration) {
    fadeTo_ = target;
    // A fade duration of 0 marks that no fade runs, which also keeps Update from dividing by zero.
    if (duration <= 0 || !isActiveAndEnabled()) {
        tint_ = target;
        fadeDuration_ = 0;
        return;
    }
    // Starting from the current tint lets a new fade interrupt a running one without a jump.
    fadeFrom_ = tint_;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
}

Color Graphic::DrawColor() const {
    Color c = color * tint_;
    c.a *= CanvasGroup::Resolve(gameObject()).alpha;
    return c;
}

void Graphic::Awake() {
    UiLayout::EnsureRectTransform(gameObject());
}

void Graphic::Update() {
    if (fadeDuration_ <= 0) return;
    fadeElapsed_ += world().time().unscaledDeltaTime;
    if (fadeElapsed_ >= fadeDuration_) {
        tint_ = fadeTo_;
        fadeDuration_ = 0;
        return;
    }
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
}

}  // namespace engine
