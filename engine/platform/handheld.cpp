/*
 * Stands in for vibration hardware with a process-wide list of call times, from which the count is
 * derived.
 */
#include "engine/platform/handheld.h"

#include "engine/base/log.h"
#include "engine/object/world.h"

namespace engine {
namespace {

std::vector<double>& Times() {
    static std::vector<double> times;
    return times;
}

}  // namespace

void Handheld::Vibrate() {
    World* world = World::CurrentOrNull();
    // A call without a world still adds an entry, so it is counted.
    Times().push_back(world ? world->time().time : -1.0);
    Log::Info("Vibrate");
}

int Handheld::vibrationCount() {
    return static_cast<int>(Times().size());
}

const std::vector<double>& Handheld::vibrationTimes() {
    return Times();
}

void Handheld::ResetVibrations() {
    Times().clear();
}

}  // namespace engine
