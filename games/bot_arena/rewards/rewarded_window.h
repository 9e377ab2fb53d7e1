#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace Minigames::Skarnvale::Scripts {

/// The boost offer. The message "ShowRewardWindow" (`ShowRewardWindow`) puts the window at its
/// local origin and hides the refusal button `b_nothx`, which shows 1.5 s later.
class rewardedWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> b_nothx;
    float timer = 0;

    void ShowRewardWindow();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Minigames::Skarnvale::Scripts
