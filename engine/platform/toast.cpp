/*
 * Shows queued messages one after another. The front of the queue is the visible one, and only its
 * time runs down, through a tick registered with the service pump on the first `Show`.
 */
#include "engine/platform/toast.h"

#include <deque>

#include "engine/platform/service_settings.h"

namespace engine {
namespace {

struct ToastState {
    std::deque<ToastMessage> queue;
    std::vector<std::string> history;
    // 0 means not registered yet; the pump's ids start at 1.
    int tickId = 0;
};

ToastState& State() {
    static ToastState state;
    return state;
}

void Tick(double realSeconds) {
    auto& queue = State().queue;
    if (queue.empty()) return;
    // Time left over is not passed on: a 5-second step ends a 2-second message, and the next still
    // gets its full time.
    queue.front().secondsLeft -= realSeconds;
    // Rounding of many small frame lengths must not keep a message up a frame longer.
    if (queue.front().secondsLeft <= 1e-9) queue.pop_front();
}

}  // namespace

void Toast::Show(std::string text, ToastLength length) {
    ToastState& s = State();
    if (s.tickId == 0) s.tickId = ServicePump::Add(Tick);
    ServicePump::Attach();
    s.history.push_back(text);
    double seconds = length == ToastLength::Long ? kLongSeconds : kShortSeconds;
    s.queue.push_back(ToastMessage{std::move(text), length, seconds});
}

std::optional<ToastMessage> Toast::Visible() {
    const auto& queue = State().queue;
    if (queue.empty()) return std::nullopt;
    return queue.front();
}

int Toast::PendingCount() {
    const auto& queue = State().queue;
    return queue.empty() ? 0 : static_cast<int>(queue.size()) - 1;
}

std::vector<std::string> Toast::History() {
    return State().history;
}

void Toast::Reset() {
    ToastState& s = State();
    // The tick id is kept, since registering again would count time twice.
    s.queue.clear();
    s.history.clear();
}

}  // namespace engine
