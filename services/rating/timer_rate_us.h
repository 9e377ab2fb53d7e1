#pragma once

#include "engine/engine.h"

namespace services {

/// A session clock for a rate-us timer: the session's start in seconds since 1970-01-01 UTC
/// (read from `engine::Clock`) and a timer length that its two operations set and switch on.
class TimerRateUs : public engine::Component {
public:
    double SessionStartTime = 0;
    bool TimerEnabled = false;
    double _timerTime = 1800.0;

    /// Seconds since 1970-01-01 00:00 UTC.
    static double GetCurrentTime();
    void SetTimerTime(double seconds);
    void AddTimerTime(double seconds);

protected:
    void Start() override;
};

}  // namespace services
