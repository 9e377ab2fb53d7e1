#pragma once

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts {

/// Writes the arena's defaults once per installation, when it wakes with "FirstStart" 0: a
/// nickname "Player" + 1111 to 9998, "CurrentStage" 1, "Level" 1, skin 0 and hat 0 owned
/// ("Skin0", "Hat0" 1, "Hat3" 0), "Gold" 300 and "FirstStart" 1.
class firstStartSettings : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace Minigames::Skarnvale::Scripts
