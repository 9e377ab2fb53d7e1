/*
 * Switches the background music between two volumes and swaps the button's picture to match.
 */
#include "games/pet/sound/sound_background.h"

#include "games/pet/sound/sound_controller.h"

namespace pet {

using namespace engine;

void SoundBackground::SoundOffOn() {
    SoundMix* music = nullptr;
    if (Managers::SoundController* c = Managers::SoundController::Instance.get())
        music = c->CatBackground();
    // `mute` still holds the state before this tap: true means the music comes back on.
    const float volume = mute ? 0.3f : 0.f;
    if (music) music->VolumeChange(volume);
    if (Image* img = SoundImg.get()) img->sprite = mute ? SoundOn : SoundOff;
    mute = !mute;
}

}  // namespace pet
