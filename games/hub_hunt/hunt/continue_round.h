#pragma once

namespace engine {
class Scene;
}

namespace hunt {

// The two ways a continue puts the round back in play, shared by the continue panels and the
// rewarded units.

/// Ends the body-found decision of `scene` if its panel shows; nothing otherwise.
void EndDecision(engine::Scene& scene);
/// The continue after time-over: the timer back at 100, the time-over panel hidden (so the
/// timer runs again from its next step), and a decision that is showing ended.
void ContinueAfterTimeOver(engine::Scene& scene);

}  // namespace hunt
