/*
 * Time is measured as UTC seconds in a double; the session start is noted once, and the timer
 * length is kept apart from it.
 */
#include "services/rating/timer_rate_us.h"

#include "engine/time/clock.h"

namespace services {

double TimerRateUs::GetCurrentTime() {
    const engine::DateTime now = engine::Clock::UtcNow();
    return static_cast<double>(now.UtcTicks() - engine::DateTime::UnixEpochTicks) /
           static_cast<double>(engine::DateTime::TicksPerSecond);
}

void TimerRateUs::Start() {
    SessionStartTime = GetCurrentTime();
}

void TimerRateUs::SetTimerTime(double seconds) {
    _timerTime = seconds;
    TimerEnabled = true;
}

// Extends the current length: from the initial 1800, adding 60 gives 1860, where SetTimerTime(60)
// would give 60.
void TimerRateUs::AddTimerTime(double seconds) {
    TimerEnabled = true;
    _timerTime += seconds;
}

}  // namespace services
