#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace Minigames::Skarnvale::Scripts {

/// A fighter's armed-time bar (the bar under the holder "RefreshKiller"). When created, `hero`
/// is the bar's grandparent and `par` its parent, which goes out of sight to local (999, 999,
/// 999). Each frame while the fighter lives and has been armed: the bar's length is armed time
/// left / armed time + 0.01, and the holder stands at the fighter while time is left, else out of
/// sight again.
class RefreshKiller : public engine::Component {
public:
    static constexpr engine::Vector3 kAway{999, 999, 999};

    engine::Ref<engine::GameObject> hero;
    engine::Ref<engine::GameObject> par;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Minigames::Skarnvale::Scripts
