#pragma once

#include "engine/engine.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/kit/scale_animation.h"

namespace pet {

/// The code window, closed at start; the back key pressed this frame closes it.
class CodePopup : public engine::Component {
public:
    engine::Ref<CanvasAnimation> _popupCanvasAnimation;
    engine::Ref<CanvasAnimation> _canvasAnimation;
    engine::Ref<ScaleAnimation> _scaleAnimation;
    engine::Ref<engine::GameObject> _panel;

    void Show();
    void Hide();

protected:
    void Start() override;
    void Update() override;

private:
    int _end = -1;
};

}  // namespace pet
