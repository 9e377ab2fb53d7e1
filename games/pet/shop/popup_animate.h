#pragma once

#include "engine/engine.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/kit/scale_animation.h"

namespace pet {

/// A sub-popup of the shop that fades and scales in and out; deactivated at the end of its
/// fade-out. The back key pressed this frame closes it (with its event), except the popup named
/// "PopupConten" and while the code window ("Code") is open.
class PopupAnimate : public engine::Component {
public:
    static constexpr const char* ContentName = "PopupConten";
    static constexpr const char* CodeWindowName = "Code";

    engine::Event<> HidePopup;
    engine::Ref<CanvasAnimation> _canvasAnimation;
    engine::Ref<ScaleAnimation> _scaleAnimation;
    /// A further fade out with `Hide` (a backdrop of its own).
    engine::Ref<CanvasAnimation> ExtraScaleAnimation;

    void Show();
    void Hide();
    void HideNoEvent();

protected:
    void Update() override;

private:
    void FadeOut(bool extra);

    int _end = -1;
};

}  // namespace pet
