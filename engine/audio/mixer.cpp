/*
 * Mixes mono voices into one stereo buffer under a single lock. Play appends a voice, and the
 * setters only change its fields; Mix does the work, moving each running voice on through MixVoice
 * and removing those that have ended. voices_ is kept dense for the mixing loop, and index_ maps
 * an id to its slot, so the two must change together. A stop is just a flag until Mix has faded
 * the voice out.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The hot loop of a voice at a steady gain, four frames a step so the compiler can use vector
// instructions for each step; the output never overlaps a sound's samples.
void AddSteady(float* __restrict dst, const float* __restrict src, int count, float l, float r) {
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const float a = src[k], b = src[k + 1], c = src[k + 2], d = src[k + 3];
        float* o = dst + 2 * k;
        o[0] += a * l;
        o[1] += a * r;
        o[2] += b * l;
        o[3] += b * r;
        o[4] += c * l;
        o[5] += c * r;
        o[6] += d * l;
        o[7] += d * r;
    }
    // Takes the frames left over from the steps of four: for a count of 10, the last two.
    for (; k < count; ++k) {
        dst[2 * k] += src[k] * l;
        dst[2 * k + 1] += src[k] * r;
    }
}

}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {}

VoiceId Mixer::Play(SampleBuffer samples, const VoiceSettings& settings) {
    // MixVoice relies on a non-empty buffer: a looping voice without samples would take 0 frames a
    // turn and never leave its loop.
    if (!samples || samples->empty()) return 0;
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = nextId_++;
    v.samples = std::move(samples);
    v.rate = std::max(0.0f, settings.rate);
    v.loop = settings.loop;
    v.paused = settings.paused;
    // Equal gain and target mean no ramp in the first buffer.
    v.gain = v.target = settings.gain;
    // The size before the append is the slot the voice will get.
    index_[v.id] = voices_.size();
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// The caller must hold mutex_ and drop the pointer before releasing it, since adding or removing a
// voice can move the others.
Mixer::Voice* Mixer::Find(VoiceId id) {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &voices_[it->second];
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &voices_[it->second];
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    // The voice stays in the list for its fade, so voiceCount still counts it while IsPlaying
    // already says false.
    if (Voice* v = Find(id)) v->stopping = true;
}

void Mixer::SetGain(VoiceId id, StereoGain gain) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->target = gain;
}

void Mixer::SetRate(VoiceId id, float rate) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->rate = std::max(0.0f, rate);
}

void Mixer::SetVoicePaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->paused = paused;
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->stopping;
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) v.stopping = true;
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void Mixer::SetMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

bool Mixer::muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::max(0.0f, volume);
}

// Fills the gap with the last voice instead of shifting the rest: removing slot 1 of 4 moves the
// voice of slot 3 there. The id is erased first, while the slot still holds it. The caller must
// look at slot i again.
void Mixer::RemoveAt(std::size_t i) {
    index_.erase(voices_[i].id);
    if (i + 1 != voices_.size()) {
        voices_[i] = std::move(voices_.back());
        index_[voices_[i].id] = i;
    }
    voices_.pop_back();
}

bool Mixer::MixVoice(Voice& v, float* out, int frames) {
    const std::vector<float>& s = *v.samples;
    const std::size_t n = s.size();
    const StereoGain target = v.stopping ? StereoGain{0, 0} : v.target;
    float l = v.gain.left, r = v.gain.right;
    const bool ramp = !(target == v.gain);
    // Going from 0 to 1 over 4 frames steps by 0.25, and the last frame is at the target. Mix
    // guarantees that frames is above 0.
    const float dl = ramp ? (target.left - l) / static_cast<float>(frames) : 0.0f;
    const float dr = ramp ? (target.right - r) / static_cast<float>(frames) : 0.0f;
    bool ended = false;

    if (v.rate == 1.0f) {
        // The common case: whole samples, straight runs up to the end of the sound.
        auto pos = static_cast<std::size_t>(v.position);
        int done = 0;
        while (done < frames) {
            if (pos >= n) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                pos = 0;
            }
            // A run ends at the end of the buffer or of the sound: a 100-sample loop at 90 with 64
            // frames to fill takes 10, then 54 from the start.
            const int take = static_cast<int>(
                std::min<std::size_t>(static_cast<std::size_t>(frames - done), n - pos));
            const float* src = s.data() + pos;
            float* dst = out + 2 * done;
            if (ramp) {
                for (int k = 0; k < take; ++k) {
                    l += dl;
                    r += dr;
                    dst[2 * k] += src[k] * l;
                    dst[2 * k + 1] += src[k] * r;
                }
            } else {
                AddSteady(dst, src, take, l, r);
            }
            done += take;
            pos += static_cast<std::size_t>(take);
        }
        // Catches a sound whose last sample fell on the buffer's last frame, so it ends now and
        // not one buffer later.
        if (!ended && !v.loop && pos >= n) ended = true;
        v.position = static_cast<double>(pos);
    } else {
        // Another speed: read between samples.
        double pos = v.position;
        const auto len = static_cast<double>(n);
        for (int k = 0; k < frames; ++k) {
            if (pos >= len) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                // The remainder keeps the overshoot, so a loop stays in step: 100.5 in a
                // 100-sample sound becomes 0.5.
                pos = std::fmod(pos, len);
            }
            const auto i = static_cast<std::size_t>(pos);
            const float frac = static_cast<float>(pos - static_cast<double>(i));
            // Position 2.25 reads a quarter of the way from sample 2 to sample 3. The last sample
            // leads into the first for a loop and into silence otherwise.
            const float next = i + 1 < n ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            const float x = s[i] + (next - s[i]) * frac;
            l += dl;
            r += dr;
            out[2 * k] += x * l;
            out[2 * k + 1] += x * r;
            pos += v.rate;
        }
        if (!ended && !v.loop && pos >= len) ended = true;
        v.position = pos;
    }
    // Set exactly, so rounding in the added steps cannot start another ramp next time.
    v.gain = target;
    return !ended && !v.stopping;
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    const std::size_t count = static_cast<std::size_t>(frames) * kChannels;
    std::fill(out, out + count, 0.0f);
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (v.paused || paused_) {
            // A held voice that was stopped has nothing left to fade.
            if (v.stopping)
                RemoveAt(i);
            else
                ++i;
            continue;
        }
        if (MixVoice(v, out, frames))
            ++i;
        else
            RemoveAt(i);
    }
    // Muting is applied after the voices have been mixed, so their positions still move on.
    const float master = muted_ ? 0.0f : master_;
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
}

}  // namespace engine
