/*
 * Plays one clip at a time by moving an unwrapped time forward each frame. Play selects the clip,
 * and Update advances it, poses the object and then fires the events that were passed. The clip is
 * remembered by index and name together, because `clips` is public and can change while one plays.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {

const AnimationClip* Animation::GetClip(std::string_view n) const {
    for (const AnimationClip& c : clips)
        if (c.name == n) return &c;
    return nullptr;
}

bool Animation::Play() {
    if (defaultClip.empty()) return false;
    return Play(defaultClip);
}

bool Animation::Play(std::string_view n) {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == n) {
            playing_ = static_cast<int>(i);
            playingName_ = clips[i].name;
            time_ = 0;
            // Makes the first update include its starting time, so that an event at 0 fires.
            fresh_ = true;
            // Frames passed while nothing played are not part of the new clip.
            clock_.Reset();
            detail::EventOrder(clips[i], order_);
            return true;
        }
    Log::Warning(fmt::format("Animation on {} has no clip '{}'", name(), n), this);
    return false;
}

void Animation::Stop() {
    playing_ = -1;
    playingName_.clear();
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view n) const {
    return isPlaying() && playingName_ == n;
}

std::string_view Animation::playingClip() const {
    return isPlaying() ? std::string_view(playingName_) : std::string_view();
}

double Animation::time() const {
    if (!Valid()) return 0;
    return detail::ClipTime(clips[playing_], time_);
}

// If clip 2 is playing and clip 0 is erased, index 2 holds another name or nothing, so Update
// stops instead of playing the wrong clip.
bool Animation::Valid() const {
    return playing_ >= 0 && static_cast<std::size_t>(playing_) < clips.size() &&
           clips[playing_].name == playingName_;
}

int Animation::AddEventHandler(std::string functionName, const Component& owner,
                               AnimationEventHandlers::Handler handler) {
    return handlers_.Add(std::move(functionName), owner, std::move(handler));
}

void Animation::RemoveEventHandler(int id) {
    handlers_.Remove(id);
}

bool Animation::RaiseEvent(std::string_view functionName) {
    AnimationEvent e;
    e.functionName = std::string(functionName);
    return RaiseEvent(e);
}

bool Animation::RaiseEvent(const AnimationEvent& e) {
    return handlers_.Dispatch(gameObject(), e);
}

void Animation::OnEnable() {
    clock_.Reset();
    // A clip paused by disabling only this component still counts as playing, so it goes on from
    // its time and does not restart.
    if (playAutomatically && !isPlaying()) Play();
}

void Animation::OnDisable() {
    clock_.Reset();
    if (!gameObject().activeInHierarchy()) Stop();
}

void Animation::Update() {
    if (playing_ < 0) return;
    if (!Valid()) {
        Stop();
        return;
    }
    // A negative speed counts as 0, so time never runs backwards.
    const double dt = clock_.Advance(world().time(), unscaledTime) * std::max(0.0f, speed);
    const AnimationClip& clip = clips[playing_];
    const double len = std::max(0.0f, clip.length);
    const double from = time_;
    double to = time_ + dt;
    // With length 1, time 0.9 and a step of 0.3, a single pass is held at 1.0 and ends, while a
    // loop keeps 1.2.
    if (!clip.loop) to = std::min(to, len);
    const bool inclusive = fresh_;
    fresh_ = false;

    pending_.clear();
    detail::CollectClipEvents(clip, order_, from, to, inclusive, 1, pending_);
    const bool ended = !clip.loop && to + detail::kClipEpsilon >= len;
    time_ = to;

    // The token outlives this component, so it can still be checked after a pose or handler has
    // destroyed it.
    auto life = Life();
    if (clip.sample) {
        try {
            clip.sample(gameObject(), static_cast<float>(detail::ClipTime(clip, to)), 1);
        } catch (const std::exception& ex) {
            Log::Error(fmt::format("Exception in the pose of clip {} on {}: {}", clip.name, name(),
                                   ex.what()),
                       this);
        }
        if (!life->alive) return;
    }
    // `clip` may dangle from here on: handlers can edit `clips`.
    if (ended) Stop();
    // An ended clip has already been stopped here, so a handler that calls Play keeps its new
    // clip.
    if (pending_.empty()) return;
    // A local list stays valid if a handler destroys this component.
    std::vector<detail::PendingEvent> fire = std::move(pending_);
    for (const detail::PendingEvent& e : fire) {
        // Calling Stop in a handler does not cancel the rest of this frame's events; only
        // destruction or deactivation does.
        if (!life->alive || !gameObject().activeInHierarchy()) break;
        handlers_.Dispatch(gameObject(), e.event);
    }
    // Hands the emptied buffer back so that its capacity is reused.
    if (life->alive) {
        fire.clear();
        pending_ = std::move(fire);
    }
}

}  // namespace engine
