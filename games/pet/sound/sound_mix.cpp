/*
 * Steps through a list of sources in one routine, which `Play` restarts and `Stop` cancels through
 * `_pending`.
 */
#include "games/pet/sound/sound_mix.h"

namespace pet {

using namespace engine;

void SoundMix::Play() {
    // The old routine must go before `_index` is reset, or two routines would advance the same
    // index.
    StopRoutine(_pending);
    _index = 0;
    if (_soundSettings.empty()) return;
    _pending = StartRoutine(Steps());
}

Routine SoundMix::Steps() {
    while (_index < static_cast<int>(_soundSettings.size())) {
        // Delays add up: times of 0, 0.5 and 0.5 start the sources at 0, 0.5 and 1 second.
        const float delay = _soundSettings[static_cast<std::size_t>(_index)].Time;
        if (delay > 0) co_await Seconds(delay);
        // The list is public and may have shrunk during the wait, so the index is tested again.
        if (_index >= static_cast<int>(_soundSettings.size())) co_return;
        if (AudioSource* s = _soundSettings[static_cast<std::size_t>(_index)].Sound.get())
            s->Play();
        ++_index;
    }
}

void SoundMix::Stop() {
    StopRoutine(_pending);
    for (auto& entry : _soundSettings)
        if (AudioSource* s = entry.Sound.get()) s->Stop();
}

void SoundMix::VolumeChange(float volume) {
    if (_soundSettings.empty()) return;
    if (AudioSource* s = _soundSettings.front().Sound.get()) s->volume = volume;
}

void SoundMix::OnApplicationPause(bool paused) {
    if (paused && _stopOnPause) Stop();
}

}  // namespace pet
