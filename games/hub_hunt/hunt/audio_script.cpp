/*
 * Forwards named sound requests to SoundEvents::PlayOneShot and publishes the component through a
 * shared instance. The door and step sounds pass on the caller's position, while the others pass
 * an empty vector, the world origin. The board keeps no sounds of its own; the caller supplies the
 * event each time.
 */
#include "games/hub_hunt/hunt/audio_script.h"

#include "engine/base/log.h"

namespace hunt {

using engine::EventReference;
using engine::SoundEvents;
using engine::Vector3;

void AudioScript::Awake() {
    // The error does not stop the takeover: the newer component still replaces the older one as
    // instance.
    if (instance) engine::Log::Error("Found more then one Audio Manager in the scene", this);
    instance = this;
}

void AudioScript::PlayCloseDoorSound(const EventReference& sound, const Vector3& position) {
    SoundEvents::PlayOneShot(sound, position);
}
void AudioScript::PlayOpenDoorSound(const EventReference& sound, const Vector3& position) {
    SoundEvents::PlayOneShot(sound, position);
}
void AudioScript::PlayerStep(const EventReference& sound, const Vector3& position) {
    SoundEvents::PlayOneShot(sound, position);
}
void AudioScript::PlayerKill(const EventReference& sound) {
    SoundEvents::PlayOneShot(sound, {});
}
void AudioScript::KillBodyFound(const EventReference& sound) {
    SoundEvents::PlayOneShot(sound, {});
}
void AudioScript::SurviveSound(const EventReference& sound) {
    SoundEvents::PlayOneShot(sound, {});
}
void AudioScript::EjectSound(const EventReference& sound) {
    SoundEvents::PlayOneShot(sound, {});
}
void AudioScript::SabotageSound(const EventReference& sound) {
    SoundEvents::PlayOneShot(sound, {});
}

}  // namespace hunt
