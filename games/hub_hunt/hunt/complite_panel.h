#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace hunt {

/// A completion panel that pays a fixed amount each time it is shown: it shows the balance it
/// found, the amount, and then the new balance.
class Complite_Panel : public engine::Component {
public:
    std::int32_t _countDiamonds = 0;
    /// The amount it pays, set in the scene.
    std::int32_t _countDiamondsForTisRound = 0;
    engine::Ref<engine::Text> _countDiamondsText;
    engine::Ref<engine::Text> _countDiamondsForTisRoundText;

    void AddDiamondsFromThisRound();
    void DisplayCountDiamonds();

protected:
    void OnEnable() override;
};

}  // namespace hunt
