#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_record.h"
#include "engine/object/component.h"

namespace engine {

/// Plays clips on its object. Every call is recorded in `AudioRecord` (where the desktop player's
/// sound hears it), and the playing state follows game time, so the game logic around sounds
/// behaves the same with or without a speaker.
///
/// `Play` starts `clip` from its beginning (also when it is playing). A source plays until
/// `Stop`, or, without `loop`, until the clip's length divided by |`pitch`| has passed in scaled
/// game time (measured at the starts of frames: a clip of 1 s played in the frame at time t
/// reads not playing from the frame at t + 1). `Pause` holds the position; `UnPause` goes on.
/// A source without a clip, or disabled or inactive (logged), records the call and does not play.
/// `PlayOneShot` sounds a clip over whatever plays, without touching `clip`, `isPlaying` or `time`.
///
/// With `playOnAwake` the source plays each time it becomes enabled and active; it stops when
/// disabled or deactivated (not recorded: no call was made). Fields may change at any time;
/// `clip`, `loop` and `pitch` are taken by `Play`, so a change counts from the next `Play`;
/// `volume`, `mute` and `spatialBlend` are heard as they change, on the clip and its one-shots.
/// `spatialBlend` 0 sounds the same wherever the source is; 1 places it in the world, heard
/// from the scene's `AudioListener`. Main thread only.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    /// Held by `Pause`, waiting for `UnPause`.
    bool isPaused() const { return state_ == PlayState::Paused; }
    /// Seconds into the clip (wrapped for a loop); 0 when stopped.
    double time() const;
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

    /// A temporary sound at a point in the world, with no source of the scene's (heard placed
    /// there, as a source with `spatialBlend` 1).
    static void PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume = 1);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class PlayState { Stopped, Playing, Paused };

    double Now() const;
    double Elapsed() const;  // seconds of playback since `Play`
    void Record(AudioActionKind kind, const AudioClip& c, float vol);

    PlayState state_ = PlayState::Stopped;
    AudioClip playingClip_;
    bool playingLoop_ = false;
    float playingPitch_ = 1;
    double resumedAt_ = 0;      // game time when it last started or resumed
    double elapsedBefore_ = 0;  // playback before the last pause
};

}  // namespace engine
