/*
 * Derives a need's level from the time since its start, so nothing has to be updated as it fills.
 * Lowering a need means moving its start time later.
 */
#include "games/pet/needs/needs.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace pet {

using namespace engine;

float Need::Value() const {
    if (duration <= 0) return 1;
    const double seconds = (Clock::Now() - startTime).TotalSeconds();
    return static_cast<float>(std::clamp(seconds / duration, 0.0, 1.0));
}

void Need::Reduce(float value) {
    const DateTime now = Clock::Now();
    // A long-full need is first brought back to just full, or the reduction could have no visible
    // effect. With a duration of 30 s and a start 100 s ago, reducing by 0.2 moves the start to 30
    // s and then 24 s ago, a level of 0.8.
    if ((now - startTime).TotalSeconds() > duration)
        startTime = now - TimeSpan::FromSeconds(duration);
    startTime = startTime + TimeSpan::FromSeconds(static_cast<double>(duration) * value);
    if (startTime > now) startTime = now;
}

Needs Needs::Create() {
    Needs model;
    const DateTime now = Clock::Now();
    for (const char* name : {"Eat", "Sleep", "Play", "Toilet"})
        model.needs.push_back({name, now, 30});
    return model;
}

}  // namespace pet
