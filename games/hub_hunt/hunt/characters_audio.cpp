/*
 * Answers the "StepSound" message by playing the shared footstep event at the character's
 * position, and stays silent while no FMODE_Events instance exists.
 */
#include "games/hub_hunt/hunt/characters_audio.h"

#include "engine/audio/sound_events.h"
#include "engine/object/game_object.h"
#include "games/hub_hunt/hunt/fmode_events.h"

namespace hunt {

void CharactersAudio::Awake() {
    RegisterMessage("StepSound", [this] { StepSound(); });
}

void CharactersAudio::StepSound() {
    if (FMODE_Events* events = FMODE_Events::instance.get())
        engine::SoundEvents::PlayOneShot(events->PlayerSteps, transform().position());
}

}  // namespace hunt
