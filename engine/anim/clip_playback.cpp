/*
 * Converts steps of playback time into the clip events they pass. FrameClock measures a step,
 * EventOrder prepares sorted indices, and CollectClipEvents walks those indices once per loop
 * pass, appending event copies stamped with a weight and a position within the step. ClipTime maps
 * the same unwrapped time to a time inside the clip. The order list must be rebuilt when the
 * clip's events change, since its entries index them directly.
 */
#include "engine/anim/clip_playback.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/object/world.h"

namespace engine::detail {

void EventOrder(const AnimationClip& clip, std::vector<std::size_t>& out) {
    out.resize(clip.events.size());
    std::iota(out.begin(), out.end(), std::size_t{0});
    std::stable_sort(out.begin(), out.end(), [&](std::size_t a, std::size_t b) {
        return clip.events[a].time < clip.events[b].time;
    });
}

namespace {

void Push(const AnimationClip& clip, const AnimationEvent& e, float weight, double at,
          std::vector<PendingEvent>& out) {
    PendingEvent p{e, at};
    p.event.animatorClipInfo.clipName = clip.name;
    p.event.animatorClipInfo.weight = weight;
    out.push_back(std::move(p));
}

}  // namespace

void CollectClipEvents(const AnimationClip& clip, const std::vector<std::size_t>& order,
                       double from, double to, bool inclusive, float weight,
                       std::vector<PendingEvent>& out) {
    if (clip.events.empty()) return;
    const double len = clip.length;
    if (len <= 0) {
        // A clip without length is a single instant: its events fire on its first step.
        if (!inclusive) return;
        for (std::size_t i : order)
            if (std::fabs(clip.events[i].time) <= kClipEpsilon)
                Push(clip, clip.events[i], weight, 0, out);
        return;
    }
    if (!clip.loop) {
        // Once a single pass is over both ends clamp to the length, so nothing fires again: with
        // length 1, a step from 1.0 to 1.2 becomes 1 to 1, and the check below returns.
        from = std::min(from, len);
        to = std::min(to, len);
    }
    // An exclusive start moves up by the same margin that widened the previous step's end, so
    // adjoining steps neither repeat nor miss an event.
    const double lower = inclusive ? from - kClipEpsilon : from + kClipEpsilon;
    const double upper = to + kClipEpsilon;
    if (upper <= lower) return;
    const double span = to - from;
    auto fraction = [&](double u) {
        return span > 0 ? std::clamp((u - from) / span, 0.0, 1.0) : 0.0;
    };

    long long first = 0, last = 0;
    if (clip.loop) {
        // With length 2 and a step from 3 to 5, passes 1 and 2 are visited; an event at 0.5 lies
        // at 2.5 (already past) and at 4.5, which fires with fraction 0.75.
        first = std::max(0LL, static_cast<long long>(std::floor(lower / len)));
        last = static_cast<long long>(std::floor(upper / len));
        // For passes 0 to 99, first becomes 36, leaving 64 passes.
        if (last - first >= kMaxPassesPerStep) first = last - kMaxPassesPerStep + 1;
    }
    for (long long pass = first; pass <= last; ++pass) {
        const double base = static_cast<double>(pass) * len;
        for (std::size_t i : order) {
            const double t = clip.events[i].time;
            if (t < 0 || t > len + kClipEpsilon) continue;  // outside the clip: never reached
            const double u = base + t;
            if (u > lower && u <= upper) Push(clip, clip.events[i], weight, fraction(u), out);
        }
    }
}

double ClipTime(const AnimationClip& clip, double unwrapped) {
    const double len = clip.length;
    if (len <= 0) return 0;
    if (!clip.loop) return std::clamp(unwrapped, 0.0, len);
    // Exact multiples of the length wrap to 0, and negative times are held at 0.
    double t = std::fmod(std::max(unwrapped, 0.0), len);
    return t < 0 ? 0 : t;
}

double FrameClock::Advance(const TimeState& time, bool unscaled) {
    const double end =
        unscaled ? time.unscaledTime + time.unscaledDeltaTime : time.time + time.deltaTime;
    const double frame = unscaled ? time.unscaledDeltaTime : time.deltaTime;
    const double dt = valid_ ? end - last_ : frame;
    last_ = end;
    valid_ = true;
    // A clock that stands still or runs backwards gives 0; last_ has already moved, so the next
    // step measures from the new position.
    return dt > 0 ? dt : 0;
}

}  // namespace engine::detail
