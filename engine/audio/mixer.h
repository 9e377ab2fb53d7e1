#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

/// Mono samples shared between the sounds that play them.
using SampleBuffer = std::shared_ptr<const std::vector<float>>;
using VoiceId = std::uint64_t;

/// How loud a voice is in each ear.
struct StereoGain {
    float left = 1;
    float right = 1;
    friend bool operator==(const StereoGain&, const StereoGain&) = default;
};

struct VoiceSettings {
    StereoGain gain;
    float rate = 1;  ///< playback speed (1: as rendered, 2: an octave up); below 0 reads as 0
    bool loop = false;
    bool paused = false;
};

/// Plays any number of voices into interleaved stereo float buffers: each voice adds its mono
/// samples times its two gains, and the sum is clamped to [-1, 1] (never wrapped).
///
/// Threads: `Mix` runs on the audio device's thread, everything else on any other thread; one
/// lock guards the voices and is held for one buffer at most, so a call waits at worst one
/// buffer's mixing. No callback is made from inside the lock.
///
/// A changed gain and a stop take effect gradually over the next mixed buffer, so they never
/// click; a new voice starts at full gain (its sound's own attack shapes it). A voice that is
/// not looping ends by itself after its last sample. The whole mixer can be paused (every voice
/// holds its place and the output is silence) and muted (voices run on, the output is silence).
class Mixer {
public:
    static constexpr int kChannels = 2;

    explicit Mixer(int sampleRate = 48000);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const { return sampleRate_; }

    /// Starts a voice; returns its id (never 0), or 0 when there is nothing to play.
    VoiceId Play(SampleBuffer samples, const VoiceSettings& settings = {});
    /// Fades the voice out over the next buffer; it then ends. Unknown or ended ids are ignored.
    void Stop(VoiceId id);
    void SetGain(VoiceId id, StereoGain gain);
    void SetRate(VoiceId id, float rate);
    void SetVoicePaused(VoiceId id, bool paused);
    /// True until the voice has ended or been stopped.
    bool IsPlaying(VoiceId id) const;
    void StopAll();
    std::size_t voiceCount() const;

    void SetPaused(bool paused);
    bool paused() const;
    void SetMuted(bool muted);
    bool muted() const;
    void SetMasterVolume(float volume);

    /// Overwrites `frames` stereo frames (2 x `frames` floats) with the mix and moves every
    /// playing voice on by as much.
    void Mix(float* out, int frames);

private:
    struct Voice {
        VoiceId id = 0;
        SampleBuffer samples;
        double position = 0;
        float rate = 1;
        bool loop = false;
        bool paused = false;
        bool stopping = false;
        StereoGain gain;    // where the last buffer ended
        StereoGain target;  // where the next buffer ends
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    /// Adds one voice to `out`; false when it has ended.
    static bool MixVoice(Voice& v, float* out, int frames);
    void RemoveAt(std::size_t index);

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::unordered_map<VoiceId, std::size_t> index_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
    bool muted_ = false;
    float master_ = 1;
};

}  // namespace engine
