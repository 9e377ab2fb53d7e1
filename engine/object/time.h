#pragma once

#include <cstdint>

#include "engine/object/world.h"

namespace engine {

/// Game time of the current world (see TimeState in world.h).
struct Time {
    static float time() { return static_cast<float>(World::Current().time().time); }
    static double timeAsDouble() { return World::Current().time().time; }
    static float deltaTime() { return World::Current().time().deltaTime; }
    static float unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
    static float unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime() {
        return static_cast<float>(World::Current().time().fixedDeltaTime);
    }
    static float fixedTime() { return static_cast<float>(World::Current().time().fixedTime); }
    static std::uint64_t frameCount() { return World::Current().time().frameCount; }
    static float timeScale() { return World::Current().time().timeScale; }
    /// 0 freezes game time: waits in game time, invokes and fixed steps stand still.
    static void SetTimeScale(float scale) {
        World::Current().time().timeScale = scale < 0 ? 0 : scale;
    }
};

}  // namespace engine
