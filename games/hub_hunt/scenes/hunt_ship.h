#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "games/hub_hunt/scenes/hunt_map.h"

// The hunt's ship seen from above: x to the right, z up the screen, six rooms of 12 x 11 in two
// rows joined by doorways 3 wide. Called while the hunt scene is built.
namespace hub_hunt::hunt_ship {

/// The colour of space around the hull.
inline const engine::Color kSpace = engine::Color::FromRGB(8, 10, 22);

/// The rooms' floors and labels, the hull and the walls between the rooms (solid: they block the
/// walker, the navigation floor and sight), the cafeteria's table and the navigation surface.
void BuildShip(engine::Scene& scene);
/// Two task consoles per room, away from the doorways.
std::vector<engine::Ref<engine::GameObject>> BuildTaskPoints(engine::Scene& scene);
/// Where each of `crewSize` crewmembers starts: the first ten in two lines in the cafeteria and
/// the storage, the rest spread over all the rooms' floors.
std::vector<engine::Vector3> CrewStartPlaces(int crewSize);
/// A crewmember colour for `seat` (cycling), none of them the player's usual red.
engine::Color CrewColor(int seat);
/// The rooms' doors in two groups ("DoorsCafeteria" for the top row, "DoorsStorage" for the
/// bottom one) and the sabotage row, with their buttons on `canvas`; returns those buttons.
std::vector<engine::Ref<engine::GameObject>> BuildDoorsAndSabotage(engine::Scene& scene,
                                                                   engine::Transform& canvas);

/// The ship as the round's map: the above, three vents, the imposter starting in the storage.
HuntMap Ship();

}  // namespace hub_hunt::hunt_ship
