#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/object/component.h"

namespace hunt {

/// The imposter's own sounds on the scene's audio sources: the walking loop and the vent sound.
/// Called by the scene.
class PlayerAudioController : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSourceWalk;
    engine::Ref<engine::AudioSource> audioSourceEffects;
    engine::AudioClip VentIn;

    /// Starts the loop unless it plays already (so it may be called every frame).
    void PlayWalkingSound();
    void StopWalking();
    /// Plays `VentIn` on the effects source.
    void PlayVent();
};

}  // namespace hunt
