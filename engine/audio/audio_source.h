#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_record.h"
#include "engine/object/component.h"

namespace engine {

/// Plays clips on its object. Nothing is heard: every call is recorded in `AudioRecord`, and the
/// playing state follows game time so that the game logic around sounds behaves as it will
/// with real audio.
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
/// `clip`, `loop` and `pitch` are taken by `Play`, so a change counts from the next `Play`.
/// Main thread only.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    /// Seconds into the clip (wrapped for a loop); 0 when stopped.
    double time() const;
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

    /// A temporary sound at a point in the world, with no source of the scene's.
    static void PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume = 1);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class PlayState { Stopped, Playing, Paused };

    double Now() const;
    double Elapsed() const;  // seconds of playback since `Play`
    void Record(AudioActionKind kind, const AudioClip& c, float vol) const;

    PlayState state_ = PlayState::Stopped;
    AudioClip playingClip_;
    bool playingLoop_ = false;
    float playingPitch_ = 1;
    double resumedAt_ = 0;      // game time when it last started or resumed
    double elapsedBefore_ = 0;  // playback before the last pause
};

}  // namespace engine
