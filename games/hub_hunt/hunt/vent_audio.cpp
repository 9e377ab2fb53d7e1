/*
 * Plays a vent's enter and exit sounds at this object's current position. The shared FMODE_Events
 * instance is looked up at each call and not stored, so either call is silent while there is none.
 */
#include "games/hub_hunt/hunt/vent_audio.h"

#include "engine/audio/sound_events.h"
#include "engine/object/game_object.h"
#include "games/hub_hunt/hunt/fmode_events.h"

namespace hunt {

void VentAudio::VentSoundEnter() {
    if (FMODE_Events* events = FMODE_Events::instance.get())
        engine::SoundEvents::PlayOneShot(events->VentEnter, transform().position());
}

void VentAudio::VentSoundExit() {
    if (FMODE_Events* events = FMODE_Events::instance.get())
        engine::SoundEvents::PlayOneShot(events->VentOut, transform().position());
}

}  // namespace hunt
