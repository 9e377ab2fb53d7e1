/*
 * Runs delays, intervals and condition waits as coroutines on the service instance. Each starter
 * makes a `Timer` handle, wraps the callback with its owner's lifetime, starts the matching
 * routine and stores the coroutine in the handle, through which the caller can stop it. Only the
 * delay routine installs a pause action, so pausing an interval or a wait does nothing unless one
 * is set with `OnPause`.
 */
#include "core/services/time_service.h"

namespace core {
namespace {

// Wraps a callback so it is skipped once its owner is gone.
template <class F>
F Owned(F fn, const engine::Object* owner) {
    if (!owner) return fn;
    // The life token is captured because the owner pointer itself may dangle later. A dead owner
    // only silences the callback; the routine goes on running until it ends or is stopped.
    return [fn = std::move(fn), life = owner->Life()](auto... args) {
        if (life->alive) fn(args...);
    };
}

}  // namespace

// ---- Timer ---------------------------------------------------------------------------------

TimeService::Timer& TimeService::Timer::Pause() {
    if (onPause) {
        auto action = onPause;  // the action may replace itself
        action();
    }
    return *this;
}

TimeService::Timer& TimeService::Timer::Resume() {
    if (onPauseResume) {
        auto action = std::move(onPauseResume);
        onPauseResume = nullptr;  // one resume per pause: the rest of a delay runs once
        action();
    }
    return *this;
}

void TimeService::Timer::Stop() {
    // A handle can outlive the world, in which case there is nothing left to stop.
    if (auto* world = engine::World::CurrentOrNull()) world->StopRoutine(timer);
}

void TimeService::Timer::Kill() {
    if (!timer) return;
    Stop();
    // Dropping both actions turns later `Pause` and `Resume` calls into no-ops and releases what
    // they captured. `Stop` alone leaves them, so a paused delay could still be resumed after it.
    onPause = nullptr;
    onPauseResume = nullptr;
}

// ---- operations ----------------------------------------------------------------------------

void TimeService::StartDelay(const TimerPtr& handle, double time,
                             std::function<void()> onTimerComplete) {
    TimeService* service = GetInstance();
    // Resuming comes through here too: the same handle receives the new coroutine, so the caller's
    // pointer stays usable across pauses.
    handle->SetCoroutine(
        service->StartRoutine(service->DelayRoutine(handle, time, std::move(onTimerComplete))));
}

engine::Routine TimeService::DelayRoutine(std::weak_ptr<Timer> weak, double time,
                                          std::function<void()> onTimerComplete) {
    // The rest of a paused delay is counted in game time, so it holds at any time scale.
    const double start = world().time().time;
    if (auto handle = weak.lock()) {
        // The handle stores this action, so the capture is weak; a shared pointer would make the
        // handle own itself and never be freed.
        handle->OnPause([weak, time, start, onTimerComplete] {
            auto h = weak.lock();
            // A second pause, or one after the delay has fired, finds no running coroutine and
            // leaves any stored remainder untouched.
            if (!h || !h->timer.IsRunning()) return;
            engine::World& w = engine::World::Current();
            w.StopRoutine(h->timer);
            // A delay of 5 s started at 10 and paused at 12 has 5 - (12 - 10) = 3 s left. Resuming
            // starts a fresh routine with 3 s and its own start time, so repeated pauses add up
            // correctly.
            double remaining = time - (w.time().time - start);
            h->onPauseResume = [weak, remaining, onTimerComplete] {
                if (auto again = weak.lock()) StartDelay(again, remaining, onTimerComplete);
            };
        });
    }
    co_await engine::Seconds(time);
    onTimerComplete();
}

engine::Routine TimeService::LateIntervalRoutine(double time, std::function<void()> onInterval) {
    // Never finishes by itself; it runs until its coroutine is stopped. The first call comes after
    // one full wait.
    for (;;) {
        co_await engine::Seconds(time);
        onInterval();
    }
}

engine::Routine TimeService::IntervalRoutine(double time, int iterations, bool bounded,
                                             std::function<void(int)> onInterval, bool onStart) {
    if (bounded && iterations < 0) co_return;
    // With `onStart` false the callback runs at once with 1, and the loop below then counts from 1
    // again, so the number 1 is passed twice.
    if (!onStart) onInterval(1);
    // Five iterations give five calls with `onStart` true and six with it false. Zero gives none
    // with it true, but two with it false: the immediate one and one after a wait. Unbounded runs
    // ignore `last`.
    int last = bounded ? (onStart ? iterations : std::max(iterations, 1)) : -1;
    for (int count = 1; !bounded || count <= last; ++count) {
        co_await engine::Seconds(time);
        onInterval(count);
    }
}

engine::Routine TimeService::WaitUntilRoutine(std::function<bool()> condition,
                                              std::function<void()> onUntil) {
    co_await engine::Until(condition);
    onUntil();
}

TimeService::TimerPtr TimeService::Delay(float time, std::function<void()> onTimerComplete,
                                         const engine::Object* owner) {
    auto handle = std::make_shared<Timer>();
    // The owner check is wrapped around the callback once, here, and travels with it into every
    // resumed remainder.
    StartDelay(handle, time, Owned(std::move(onTimerComplete), owner));
    return handle;
}

TimeService::TimerPtr TimeService::LateInterval(float time, std::function<void()> onInterval,
                                                const engine::Object* owner) {
    auto handle = std::make_shared<Timer>();
    TimeService* service = GetInstance();
    handle->SetCoroutine(service->StartRoutine(
        service->LateIntervalRoutine(time, Owned(std::move(onInterval), owner))));
    return handle;
}

TimeService::TimerPtr TimeService::Interval(float time, std::function<void()> onInterval,
                                            bool onStart, const engine::Object* owner) {
    // Adapts a callback that takes no count by discarding the number.
    return Interval(
        time, [fn = std::move(onInterval)](int) { fn(); }, onStart, owner);
}

TimeService::TimerPtr TimeService::Interval(float time, std::function<void(int)> onInterval,
                                            bool onStart, const engine::Object* owner) {
    auto handle = std::make_shared<Timer>();
    TimeService* service = GetInstance();
    handle->SetCoroutine(service->StartRoutine(
        service->IntervalRoutine(time, 0, false, Owned(std::move(onInterval), owner), onStart)));
    return handle;
}

TimeService::TimerPtr TimeService::Interval(float time, int iterations,
                                            std::function<void(int)> onInterval, bool onStart,
                                            const engine::Object* owner) {
    auto handle = std::make_shared<Timer>();
    TimeService* service = GetInstance();
    handle->SetCoroutine(service->StartRoutine(service->IntervalRoutine(
        time, iterations, true, Owned(std::move(onInterval), owner), onStart)));
    return handle;
}

TimeService::TimerPtr TimeService::WaitUntil(std::function<bool()> condition,
                                             std::function<void()> onUntil,
                                             const engine::Object* owner) {
    auto handle = std::make_shared<Timer>();
    TimeService* service = GetInstance();
    handle->SetCoroutine(service->StartRoutine(
        service->WaitUntilRoutine(std::move(condition), Owned(std::move(onUntil), owner))));
    return handle;
}

void TimeService::StopAllDelays() {
    // Ends intervals and condition waits as well as delays. A paused delay has no coroutine at
    // that moment, so its handle can still resume it afterwards.
    GetInstance()->StopAllRoutines();
}

}  // namespace core
