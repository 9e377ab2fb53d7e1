#pragma once

#include "engine/object/component.h"

namespace hub {

class MenuScript;
class ShopButton;
class SmoothOrbitCam;

/// Receives the animation events of the hub character's walks (it sits on the object with the
/// character's animator): the camera's zoom block, the footsteps and the two ends of the walk.
/// Each operation answers the event of the same name; tests may call them directly. Collaborators
/// that are missing are skipped.
class PlayerArmatureForMenu : public engine::Component {
public:
    engine::Ref<MenuScript> _menuScript;
    engine::Ref<ShopButton> _shopButton;
    engine::Ref<SmoothOrbitCam> _cameraScript;

    void BlockZoomForCam();
    void UnBlockZoomForCam();
    void StepSound();
    /// The walk to the store has ended: the store's buttons show.
    void AnimationRunToStoreEnd();
    /// The walk back has ended: the menu's buttons show.
    void AnimationRunFROMStoreEnd();

protected:
    void Awake() override;
};

}  // namespace hub
