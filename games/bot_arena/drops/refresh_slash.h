#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace Minigames::Skarnvale::Scripts {

/// A fighter's dash cool-down bar (under the holder "RefreshSlash"), found the same way. Each
/// frame while the fighter lives: the bar's length is the time since the last dash / the
/// shortest time between dashes, and the holder stands at the fighter until a dash is ready,
/// then out of sight. With no time between dashes (`attackDelay` at or below 0) a dash is always
/// ready and the bar stays hidden.
class RefreshSlash : public engine::Component {
public:
    engine::Ref<engine::GameObject> hero;
    engine::Ref<engine::GameObject> par;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Minigames::Skarnvale::Scripts
