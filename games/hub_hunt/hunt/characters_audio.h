#pragma once

#include "engine/object/component.h"

namespace hunt {

/// A walking character's footstep event: `StepSound` (an animation event, also answered as the
/// message "StepSound") plays `FMODE_Events::PlayerSteps` once at this object's position.
class CharactersAudio : public engine::Component {
public:
    void StepSound();

protected:
    void Awake() override;
};

}  // namespace hunt
