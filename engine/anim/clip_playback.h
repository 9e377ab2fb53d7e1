#pragma once

#include <cstddef>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

struct TimeState;

namespace detail {

/// Boundaries are widened by this many seconds of clip time, so an event exactly on a frame's
/// end fires in that frame even though frame lengths are single-precision.
inline constexpr double kClipEpsilon = 1e-6;

/// Steps that span more loops than this fire only the events of the last passes.
inline constexpr int kMaxPassesPerStep = 64;

struct PendingEvent {
    AnimationEvent event;
    double at;  // fraction of the step at which it happened, for merging several clips
};

/// Event indices of `clip` sorted by time, equal times in listed order.
void EventOrder(const AnimationClip& clip, std::vector<std::size_t>& out);

/// Appends the events that `clip` passes while its unwrapped time goes from `from` to `to`
/// seconds: (from, to], or [from, to] when `inclusive` (the first step of a new playback).
/// A loop fires its events on every pass; a single pass stops at `length`.
void CollectClipEvents(const AnimationClip& clip, const std::vector<std::size_t>& order,
                       double from, double to, bool inclusive, float weight,
                       std::vector<PendingEvent>& out);

/// The clip's own time for an unwrapped time: wrapped for a loop, held at the end otherwise.
double ClipTime(const AnimationClip& clip, double unwrapped);

/// Game time that passed for a player updated once per frame. It measures to the end of the
/// current frame from where it measured last frame, so single-precision frame lengths do not
/// add up to drift: an animation stays on the world's double-precision clock.
class FrameClock {
public:
    double Advance(const TimeState& time, bool unscaled);
    /// The next `Advance` counts only its own frame (after a pause of the player).
    void Reset() { valid_ = false; }

private:
    double last_ = 0;
    bool valid_ = false;
};

}  // namespace detail
}  // namespace engine
