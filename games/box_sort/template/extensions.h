#pragma once

#include <functional>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "engine/engine.h"

namespace game_template {

/// Delayed callbacks on a component and small list operations.
class Extensions {
public:
    using Callback = std::function<void()>;

    /// Starts `Delay(time, callback)` on `owner`.
    static engine::RoutineHandle StartDelayMethod(engine::Component& owner, float time,
                                                  Callback callback);
    /// Waits `time` seconds of scaled game time (standing still at time scale 0), then calls
    /// `callback` when set. A wait of 0 still yields once, so the callback never runs within the
    /// call that starts it. Stops, without calling back, with its owner's deactivation or
    /// destruction.
    static engine::Routine Delay(float time, Callback callback);

    /// Starts `DelayReal(time, callback)` on `owner`.
    static engine::RoutineHandle StartDelayMethodRealTime(engine::Component& owner, float time,
                                                          Callback callback);
    /// Takes the real time since start-up plus `time` as its end, tests it at once and then once
    /// a frame, and calls `callback` when the end is reached; the time scale plays no part. With
    /// `time` 0 or less the callback runs within the call that starts it.
    static engine::Routine DelayReal(float time, Callback callback);

    /// Sets the first element equal to `oldValue` to `newValue` and returns its index, or -1.
    /// Throws std::invalid_argument("source") for a missing list.
    template <class T>
    static int Replace(std::vector<T>* source, const T& oldValue, const T& newValue) {
        if (!source) throw std::invalid_argument("source");
        for (std::size_t i = 0; i < source->size(); ++i) {
            if ((*source)[i] == oldValue) {
                (*source)[i] = newValue;
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    /// Sets every element equal to `oldValue` to `newValue`. Throws std::invalid_argument("source")
    /// for a missing list.
    template <class T>
    static void ReplaceAll(std::vector<T>* source, const T& oldValue, const T& newValue) {
        if (!source) throw std::invalid_argument("source");
        if (oldValue == newValue) return;
        for (T& v : *source)
            if (v == oldValue) v = newValue;
    }

    /// A lazy view of `source` that shows `newValue` for each element equal to `oldValue`. It
    /// reads `source` as it is iterated, so a borrowed sequence must outlive it (a sequence is
    /// passed by reference here, so it cannot be missing).
    template <std::ranges::viewable_range R, class T>
    static auto Replace(R&& source, T oldValue, T newValue) {
        return std::views::all(std::forward<R>(source)) |
               std::views::transform([oldValue, newValue](const auto& v) -> T {
                   return v == oldValue ? newValue : v;
               });
    }
};

}  // namespace game_template
