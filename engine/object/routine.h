#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Component;
class World;

/// Where a suspended routine waits. See the frame order in world.h for when each resumes.
enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, FixedStep };

/// Shared between a running routine and every handle to it.
struct RoutineStatus {
    bool done = false;  ///< finished, stopped, or its owner went away
    bool stopRequested = false;
};

/// A timed routine: a C++20 coroutine owned by a component. Write it as a member function (or a
/// free function) returning `Routine` that uses `co_await` on the waits below, and start it with
/// `Component::StartRoutine`. Parameters are copied into the routine's frame, so pass values, not
/// references to locals. A lambda coroutine must not capture: its captures die with the lambda.
///
/// `StartRoutine` runs the body at once up to its first `co_await`. A routine never resumes after
/// its owner was destroyed or its owner's object was deactivated (it is stopped then), and an
/// exception escaping the body is logged at error level and ends only that routine.
/// Refused inside a routine (it runs within a frame or a hook): `World::Step`, its `Run...` loops,
/// `LoadSceneNow` and `SetBuildList` (logged, nothing done).
class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitKind wait = WaitKind::None;
        double target = 0;
        std::uint64_t yieldFrame = 0;
        std::function<bool()> until;
        Component* owner = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the frame (the scheduler takes it).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool valid() const { return handle_ != nullptr; }

private:
    Handle handle_ = nullptr;
};

/// What `StartRoutine` returns: tells whether the routine still runs, and stops it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> s) : status_(std::move(s)) {}
    bool IsRunning() const { return status_ && !status_->done; }
    explicit operator bool() const { return status_ != nullptr; }
    const std::shared_ptr<RoutineStatus>& status() const { return status_; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a.status_ == b.status_;
    }

private:
    std::shared_ptr<RoutineStatus> status_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> until;
    bool await_ready() const { return until(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the routines step of the first frame whose game time is at least `seconds` of
/// scaled time after the moment of waiting (never in the same frame; stands still at scale 0).
inline detail::WaitAwaiter Seconds(double seconds) {
    return {WaitKind::Seconds, seconds, {}};
}
/// As `Seconds`, in unscaled real time.
inline detail::WaitAwaiter RealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
/// Resumes in the routines step of the next frame (after `Update`).
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
/// Resumes at the end of this frame, after drawing (the next frame's end if already there).
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
/// Resumes after the next fixed step's `FixedUpdate` and physics.
inline detail::WaitAwaiter FixedStep() {
    return {WaitKind::FixedStep, 0, {}};
}
/// Goes on at once when `condition` holds already; otherwise tests it once a frame in the
/// routines step and resumes in the first frame it holds.
///
/// g++ 12 destroys a temporary that owns resources twice when it stands inside a `co_await`
/// expression, so a condition whose captures own something (a shared_ptr, a string) must be a
/// named local: `auto done = [request] { ... }; co_await Until(done);`. Temporaries that own
/// nothing (`[this]`, `[&]`, plain pointers) are fine; the rest is refused at compile time.
template <class F>
detail::UntilAwaiter Until(F&& condition) {
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
        "name this condition in a local before co_await (see Until)");
    return {std::function<bool()>(std::forward<F>(condition))};
}

}  // namespace engine
