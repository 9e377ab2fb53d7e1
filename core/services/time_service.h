#pragma once

#include <functional>
#include <memory>

#include "core/base/service.h"

namespace core {

/// Delays, intervals and waits that run as routines on the one time service, so they outlive the
/// object that started them. Times are seconds of scaled game time.
///
/// Each operation may take an `owner`: while the owner lives its callback runs; once the owner is
/// destroyed the timer goes on but the callback is skipped, so it never touches a dead object.
/// Without an owner the callback always runs.
class TimeService : public Service<TimeService> {
public:
    /// The handle of one started timer.
    class Timer {
    public:
        engine::RoutineHandle timer;

        void SetCoroutine(engine::RoutineHandle routine) { timer = std::move(routine); }
        engine::RoutineHandle GetTimer() const { return timer; }
        void OnPause(std::function<void()> action) { onPause = std::move(action); }

        /// A delay stops and remembers the rest of its time; other timers ignore it.
        Timer& Pause();
        /// After `Pause`, starts the rest of the delay; this handle then controls it.
        Timer& Resume();
        /// Stops the routine; the pause and resume actions stay.
        void Stop();
        /// Stops the routine and forgets the pause and resume actions.
        void Kill();
        static void Kill(Timer& timer) { timer.Kill(); }

        bool IsRunning() const { return timer.IsRunning(); }

    private:
        friend class TimeService;
        std::function<void()> onPause;
        std::function<void()> onPauseResume;
    };
    using TimerPtr = std::shared_ptr<Timer>;

    static TimerPtr Delay(float time, std::function<void()> onTimerComplete,
                          const engine::Object* owner = nullptr);
    /// Calls after every wait of `time`, for ever.
    static TimerPtr LateInterval(float time, std::function<void()> onInterval,
                                 const engine::Object* owner = nullptr);
    static TimerPtr Interval(float time, std::function<void()> onInterval, bool onStart,
                             const engine::Object* owner = nullptr);
    /// Unbounded: without `onStart` the count 1 comes at once, then 1 at T, 2 at 2T, ...
    static TimerPtr Interval(float time, std::function<void(int)> onInterval, bool onStart,
                             const engine::Object* owner = nullptr);
    /// Bounded: 1..n at T..nT, preceded by the count 1 at once without `onStart` (with n = 0 that
    /// is the call at once and one at T). Nothing for n below 0.
    static TimerPtr Interval(float time, int iterations, std::function<void(int)> onInterval,
                             bool onStart, const engine::Object* owner = nullptr);
    /// Calls once, in the first frame `condition` holds (tested at once, then once a frame).
    static TimerPtr WaitUntil(std::function<bool()> condition, std::function<void()> onUntil,
                              const engine::Object* owner = nullptr);
    /// Stops every timer of the service.
    static void StopAllDelays();

    void Execute() override {}

private:
    using Guarded = std::function<void()>;
    static void StartDelay(const TimerPtr& handle, double time,
                           std::function<void()> onTimerComplete);
    engine::Routine DelayRoutine(std::weak_ptr<Timer> handle, double time,
                                 std::function<void()> onTimerComplete);
    engine::Routine LateIntervalRoutine(double time, std::function<void()> onInterval);
    engine::Routine IntervalRoutine(double time, int iterations, bool bounded,
                                    std::function<void(int)> onInterval, bool onStart);
    engine::Routine WaitUntilRoutine(std::function<bool()> condition,
                                     std::function<void()> onUntil);
};

}  // namespace core
