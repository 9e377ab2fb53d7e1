/*
 * Publishes the newest sound board and forwards play and stop requests to mixes that still exist.
 */
#include "games/pet/sound/sound_controller.h"

namespace pet::Managers {

using namespace engine;

void SoundController::Awake() {
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

// Taking a member pointer lets callers write `Call(&SoundController::Click)` without testing
// `Instance` themselves.
void SoundController::Call(void (SoundController::*op)()) {
    if (SoundController* c = Instance.get()) (c->*op)();
}

void SoundController::Play(const Ref<SoundMix>& mix) {
    if (SoundMix* m = mix.get()) m->Play();
}

void SoundController::StopHappy() {
    if (SoundMix* m = cat_sound.get()) m->Stop();
}

}  // namespace pet::Managers
