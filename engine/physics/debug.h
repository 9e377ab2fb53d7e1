#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/physics/physics_system.h"

namespace engine {

/// Lines for the editor-style debug view of the current world. They are recorded only while
/// `PhysicsSettings::debugLines` is on (`Debug::SetEnabled`); otherwise, and without a world,
/// the calls do nothing. A drawing layer reads `Lines()` in the Draw phase: a line shows in the
/// frame it was drawn and, with a duration, until that many unscaled seconds have passed.
struct Debug {
    static void DrawLine(const Vector3& start, const Vector3& end,
                         const Color& color = Color::white(), float duration = 0);
    static void DrawRay(const Vector3& start, const Vector3& direction,
                        const Color& color = Color::white(), float duration = 0);

    static bool enabled();
    static void SetEnabled(bool on);
    static std::vector<DebugLine> Lines();
    static void Clear();
};

}  // namespace engine
