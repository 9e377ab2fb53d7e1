/*
 * Keeps playback as bookkeeping on game time and writes the calls made on sources into one
 * process-wide list. Source methods go through Record, a point sound builds its own action, and
 * both end in AudioRecord::Add, which stores the action and raises it to listeners. Nothing ticks
 * here: isPlaying and time work out the position on demand from state_, resumedAt_ and
 * elapsedBefore_, so a method that changes one of these must keep the others in step.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/record_list.h"
#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {

namespace {

// Frame times are exact sums of doubles; this only absorbs rounding in clip lengths.
constexpr double kEpsilon = 1e-9;

struct AudioState {
    std::vector<AudioAction> actions;
    std::size_t limit = 10000;
    Event<const AudioAction&> recorded;
    bool raising = false;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// A point sound has no source to ask for its world, so the current one is used, and the time is 0
// when there is none.
double FrameTime() {
    World* w = World::CurrentOrNull();
    return w ? w->time().time : 0.0;
}

}  // namespace

// ---- record ----------------------------------------------------------------------------------

const char* AudioActionName(AudioActionKind kind) {
    switch (kind) {
        case AudioActionKind::Play:
            return "Play";
        case AudioActionKind::Stop:
            return "Stop";
        case AudioActionKind::Pause:
            return "Pause";
        case AudioActionKind::UnPause:
            return "UnPause";
        case AudioActionKind::PlayOneShot:
            return "PlayOneShot";
        case AudioActionKind::PlayClipAtPoint:
            return "PlayClipAtPoint";
    }
    return "?";
}

const std::vector<AudioAction>& AudioRecord::Actions() {
    return State().actions;
}

std::vector<AudioAction> AudioRecord::Of(const AudioSource& source) {
    std::vector<AudioAction> out;
    for (const AudioAction& a : State().actions)
        if (a.sourceId == source.GetInstanceID()) out.push_back(a);
    return out;
}

int AudioRecord::Count(AudioActionKind kind, std::string_view clip) {
    const auto& list = State().actions;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const AudioAction& a) {
        return a.kind == kind && (clip.empty() || a.clip == clip);
    }));
}

void AudioRecord::Clear() {
    State().actions.clear();
}

std::size_t AudioRecord::recordLimit() {
    return State().limit;
}

void AudioRecord::SetRecordLimit(std::size_t limit) {
    State().limit = limit;
    // Trimming drops just the surplus, unlike the halving on append: lowering the limit to 100
    // keeps the newest 100 actions.
    detail::TrimTo(State().actions, limit);
}

Event<const AudioAction&>& AudioRecord::recorded() {
    return State().recorded;
}

void AudioRecord::Add(AudioAction action) {
    AudioState& s = State();
    // The list gets a copy and listeners get the local action, because a listener that plays a
    // sound re-enters Add and may move or erase the list's entries.
    detail::AppendBounded(s.actions, action, s.limit);
    if (s.raising) return;  // a listener's own sounds would recurse without end
    s.raising = true;
    s.recorded.Raise(action);
    s.raising = false;
}

// ---- source ----------------------------------------------------------------------------------

double AudioSource::Now() const {
    return world().time().time;
}

// Counts game seconds, not clip seconds; callers multiply by the pitch. Played at 2, paused at 5
// and resumed at 9, it reads 3 + (10 - 9) = 4 at time 10.
double AudioSource::Elapsed() const {
    switch (state_) {
        case PlayState::Playing:
            return elapsedBefore_ + (Now() - resumedAt_);
        case PlayState::Paused:
            return elapsedBefore_;
        case PlayState::Stopped:
            return 0;
    }
    return 0;
}

bool AudioSource::isPlaying() const {
    if (state_ != PlayState::Playing || !playingClip_) return false;
    // A loop has no end, and at pitch 0 the position never moves, so neither can run out.
    if (playingLoop_ || playingPitch_ == 0) return true;
    return Elapsed() * std::fabs(playingPitch_) + kEpsilon < playingClip_.length;
}

double AudioSource::time() const {
    if (state_ == PlayState::Stopped || !playingClip_) return 0;
    // state_ stays Playing after a clip has run out, so that case has to be caught here.
    if (state_ == PlayState::Playing && !isPlaying()) return 0;
    const double t = Elapsed() * std::fabs(playingPitch_);
    const double len = playingClip_.length;
    if (len <= 0) return 0;
    // 5 s into a 2 s loop reads 1.
    return playingLoop_ ? std::fmod(t, len) : std::min(t, len);
}

void AudioSource::Record(AudioActionKind kind, const AudioClip& c, float vol) {
    AudioAction a;
    a.kind = kind;
    a.sourceId = GetInstanceID();
    a.object = name();
    a.clip = c.name;
    a.volume = mute ? 0.0f : vol;
    a.position = transform().position();
    a.loop = loop;
    a.time = Now();
    a.source = this;
    AudioRecord::Add(std::move(a));
}

void AudioSource::Play() {
    // Recorded before the check, so a refused call still shows in the record.
    Record(AudioActionKind::Play, clip, volume);
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source", this);
        return;
    }
    playingClip_ = clip;
    playingLoop_ = loop;
    playingPitch_ = pitch;
    elapsedBefore_ = 0;
    resumedAt_ = Now();
    // Playing an empty clip also ends whatever the source played before.
    state_ = clip ? PlayState::Playing : PlayState::Stopped;
}

void AudioSource::Stop() {
    // Names the clip that the last Play took, even if the field has changed since; the field
    // serves only when no clip was taken.
    Record(AudioActionKind::Stop, playingClip_ ? playingClip_ : clip, volume);
    state_ = PlayState::Stopped;
    elapsedBefore_ = 0;
}

void AudioSource::Pause() {
    Record(AudioActionKind::Pause, playingClip_ ? playingClip_ : clip, volume);
    if (!isPlaying()) return;
    // Must be read before the state changes: once Paused, Elapsed returns the old elapsedBefore_
    // and the stretch since the last start would be lost.
    elapsedBefore_ = Elapsed();
    state_ = PlayState::Paused;
}

void AudioSource::UnPause() {
    Record(AudioActionKind::UnPause, playingClip_ ? playingClip_ : clip, volume);
    if (state_ != PlayState::Paused) return;
    // Restarting the count here keeps the time spent paused out of Elapsed.
    resumedAt_ = Now();
    state_ = PlayState::Playing;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    Record(AudioActionKind::PlayOneShot, oneShot, volume * volumeScale);
}

void AudioSource::PlayClipAtPoint(const AudioClip& c, const Vector3& position, float vol) {
    AudioAction a;
    a.kind = AudioActionKind::PlayClipAtPoint;
    a.clip = c.name;
    a.volume = vol;
    a.position = position;
    a.time = FrameTime();
    AudioRecord::Add(std::move(a));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    state_ = PlayState::Stopped;
    elapsedBefore_ = 0;
}

}  // namespace engine
