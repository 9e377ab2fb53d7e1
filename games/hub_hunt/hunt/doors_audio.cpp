/*
 * Plays a one-shot sound at the door's current position for closing and for opening. Both methods
 * read the shared `FMODE_Events::instance` at call time, so a door holds no sound reference
 * itself.
 */
#include "games/hub_hunt/hunt/doors_audio.h"

#include "engine/audio/sound_events.h"
#include "engine/object/game_object.h"
#include "games/hub_hunt/hunt/fmode_events.h"

namespace hunt {

void DoorsAudio::DoorsSoundClosed() {
    if (FMODE_Events* events = FMODE_Events::instance.get())
        engine::SoundEvents::PlayOneShot(events->DoorsClosed, transform().position());
}

void DoorsAudio::DoorsSoundOpened() {
    if (FMODE_Events* events = FMODE_Events::instance.get())
        engine::SoundEvents::PlayOneShot(events->DoorsOpened, transform().position());
}

}  // namespace hunt
