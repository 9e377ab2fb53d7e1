#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace pet {

/// One entry of a mix: its source starts `Time` seconds after the entry before it started (after
/// `Play`, for the first).
struct SoundSettings {
    float Time = 0;
    engine::Ref<engine::AudioSource> Sound;
};

/// A short sequence of sources, each started after its own delay (scaled game time). An entry
/// whose delay is 0 or less starts in the same step as the one before it. A missing source is
/// skipped in its turn.
class SoundMix : public engine::Component {
public:
    std::vector<SoundSettings> _soundSettings;
    bool _stopOnPause = false;

    /// Drops a pending entry (sources already started go on) and starts over from the first.
    void Play();
    /// Drops a pending entry and stops every source of the list.
    void Stop();
    /// The first entry's source gets `volume`.
    void VolumeChange(float volume);
    bool IsPending() const { return _pending.IsRunning(); }

protected:
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine Steps();

    engine::RoutineHandle _pending;
    int _index = 0;
};

}  // namespace pet
