#pragma once

#include <vector>

#include "engine/engine.h"

namespace FortuneWheel {

/// The row of totals: shows the totals of the categories that the wheel's slices pay into.
class UIProfileController : public engine::Component {
public:
    /// Its own numbering: Energy and Life change places against the wheel's.
    enum class RewardEnum { None = 0, Gold, Energy, Life, Gem1, Gem2, Gem3, Gem4, Money };

    struct Element {
        RewardEnum rewardType = RewardEnum::None;
        engine::Ref<engine::GameObject> UIElement;
    };
    std::vector<Element> UIProfileElements;

protected:
    void Start() override;
};

}  // namespace FortuneWheel
