#pragma once

#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"

namespace hunt {

/// The footsteps of a walking animation. The animator on this object raises "OnFootstep"; a step
/// of a clip weighing more than 0.5 plays one of `FootstepAudioClips`, drawn at random, as a
/// temporary sound at `FootstepAudioVolume`. Blended-out clips (0.5 or less) make no steps. The
/// handler is registered with the animator when the component wakes.
class Sounds : public engine::Component {
public:
    std::vector<engine::AudioClip> FootstepAudioClips;
    float FootstepAudioVolume = 0.5f;

    void OnFootstep(const engine::AnimationEvent& animationEvent);

protected:
    void Awake() override;
};

}  // namespace hunt
