/*
 * Runs callbacks after a delay as coroutines on an owning component, one timed by the engine's
 * scaled wait and one by checking the unscaled clock each frame.
 */
#include "games/box_sort/template/extensions.h"

namespace game_template {

engine::RoutineHandle Extensions::StartDelayMethod(engine::Component& owner, float time,
                                                   Callback callback) {
    // The callback moves into the coroutine's own by-value parameter, because the caller's copy is
    // gone before the wait ends.
    return owner.StartRoutine(Delay(time, std::move(callback)));
}

engine::Routine Extensions::Delay(float time, Callback callback) {
    co_await engine::Seconds(time);
    if (callback) callback();
}

engine::RoutineHandle Extensions::StartDelayMethodRealTime(engine::Component& owner, float time,
                                                           Callback callback) {
    return owner.StartRoutine(DelayReal(time, std::move(callback)));
}

engine::Routine Extensions::DelayReal(float time, Callback callback) {
    engine::World& world = engine::World::Current();
    // Started at 12.5 with `time` 2, the loop ends on the first frame at or past 14.5.
    const double end = world.time().unscaledTime + time;
    while (world.time().unscaledTime < end) co_await engine::NextFrame();
    if (callback) callback();
}

}  // namespace game_template
