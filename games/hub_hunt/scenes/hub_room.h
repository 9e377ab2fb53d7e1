#pragma once

#include "engine/object/scene.h"

namespace hub_hunt {

/// The hub's room seen from above: walls and a tiled floor, the meeting table with its emergency
/// button, a window on space with a planet the player spins with a finger, and the store corner
/// (a rug, the counter's "STORE" sign and a shelf showing the hats for sale).
void BuildHubRoom(engine::Scene& scene);

}  // namespace hub_hunt
