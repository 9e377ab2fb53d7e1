#pragma once

#include <string>
#include <vector>

#include "core/profile/profile_records.h"

namespace pet {

/// One answer of a quiz question. `RightAnswer` is kept with the data; every answer pays by its
/// own `RewardCoefficient` (percent of the base reward).
struct Answer {
    std::string Text;
    int SizeText = 40;
    int RewardCoefficient = 100;
    bool RightAnswer = false;
    std::string Message;
    /// The answer button's picture (a sprite name).
    std::string Sprite;
};

/// The question of one need kind with its answers.
struct QuestionSO {
    core::TypePopup TypePopup = core::TypePopup::eat;
    std::string Question;
    std::vector<Answer> Answers;
};

/// A reward band on the scale 0 to 100: `From` and `To` inclusive.
struct CalculatePolicy {
    float From = 0;
    float To = 100;
    float Coefficient = 1;
};

}  // namespace pet
