#include "games/hub_hunt/hunt/sounds.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/object/game_object.h"

namespace hunt {

void Sounds::Awake() {
    if (auto* animator = GetComponent<engine::Animator>())
        animator->AddEventHandler("OnFootstep", *this,
                                  [this](const engine::AnimationEvent& e) { OnFootstep(e); });
}

void Sounds::OnFootstep(const engine::AnimationEvent& animationEvent) {
    if (!(animationEvent.animatorClipInfo.weight > 0.5f) || FootstepAudioClips.empty()) return;
    int index = engine::Random::Range(0, static_cast<int>(FootstepAudioClips.size()));
    // The object's position taken as a point of its own space, as the clip's sound placed it.
    engine::Vector3 at = transform().TransformPoint(transform().position());
    engine::AudioSource::PlayClipAtPoint(FootstepAudioClips[static_cast<std::size_t>(index)], at,
                                         FootstepAudioVolume);
}

}  // namespace hunt
