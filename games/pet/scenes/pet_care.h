#pragma once

#include <array>

#include "engine/engine.h"
#include "games/pet/needs/progress_bar.h"

namespace pet::pet_care {

/// What the need actions add to "Pet Care", in scene order after the bars: the bubble over the
/// pet, the four need buttons ("EatButton", "GasButton", "SleepButton", "O2Button") with their
/// prices, the shop notice and warnings, the pet's animator with one clip per need and its
/// shadow, the quiz window ("AnswerButton0" to "AnswerButton3"), the coin spawner with the
/// balance label, and the reminders over the four bars. `pet` is the pet's figure. Returns the
/// pet's happy face, shown while the quiz is closed.
engine::GameObject* BuildCare(engine::Scene& scene, engine::Transform& canvas,
                              const std::array<ProgressBar*, 4>& bars, engine::GameObject& pet);

}  // namespace pet::pet_care
