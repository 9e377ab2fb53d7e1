#pragma once

#include "engine/object/scene.h"

namespace hub_hunt {

inline constexpr const char* kHubScene = "Hub";

/// Build position 1: the hub. The player's crewmember stands in a room seen from above, the menu
/// carries the balance, one button per game and the store button; the store spot lets the player
/// preview, buy and wear colours and hats.
void BuildHubScene(engine::Scene& scene);

}  // namespace hub_hunt
