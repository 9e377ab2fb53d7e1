#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

/// Base of everything the user interface draws (images, texts). A graphic is data: a draw pass
/// reads `UiLayout::CollectGraphics`; components never draw. It is drawn and hit only while
/// enabled, on an active object, under an enabled canvas.
class Graphic : public Component {
public:
    Color color = Color::white();
    /// Whether taps stop at this graphic (see `EventSystem`).
    bool raycastTarget = true;

    Rect GetScreenRect() const;
    /// The nearest canvas on this object or its parents, or nullptr.
    Canvas* canvas() const;

    /// The color a selectable's transition multiplies in (white when none).
    Color tint() const { return tint_; }
    /// Fades the tint to `target` over `duration` seconds of real time, advanced in `Update`
    /// (0, or an inactive graphic: at once).
    void CrossFadeColor(Color target, float duration);
    /// `color` x `tint()`, with the alpha of the canvas groups above multiplied in.
    Color DrawColor() const;

protected:
    void Awake() override;
    void Update() override;

private:
    Color tint_ = Color::white();
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
};

}  // namespace engine
