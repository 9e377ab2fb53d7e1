#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace bot_arena {

/// The arena's templates, drawn from shapes: fighters as coloured discs with a hat, a ground
/// ring, a knife, a dash trail, a name and two bars; pickups as lettered squares; the air box as
/// a crate under a parachute over its shadow; small fading puffs for deaths and shots.
namespace prefabs {

/// The fighter colours every template offers (the bots draw among them, the player wears the
/// profile's).
const std::vector<engine::Color>& FighterColors();
/// How many fighter templates there are (they differ in their visor and their dash).
inline constexpr int kFighterTemplates = 4;
inline constexpr int kHats = 4;
/// Drawing orders of a figure: its body, the visor on it; the hats draw one above the visor,
/// the weapons two above.
inline constexpr int kBodyOrder = 6;
inline constexpr int kOnBodyOrder = 7;

/// Fills `go` as fighter template `index`: tag "Player", a dynamic body, a capsule and the
/// fighter component, disabled until the round starts. `labelled` false leaves out the name
/// label (the tutorial's enemy).
void BuildFighter(engine::GameObject& go, int index, bool labelled = true);
std::vector<engine::Prefab> Fighters();
/// The hats as templates of their own (the menu's hat list).
std::vector<engine::Prefab> Hats();

/// The pickups in the round's order: the four weapons "Knife", "Shotgun", "Flamegun",
/// "Sawchain", then the bonuses "Speed", "Cam", "Shield", "Jetpack".
std::vector<engine::Prefab> Items();
/// A weapon model per weapon kind (the knife's is never made), with its hit trigger.
std::vector<engine::Prefab> WeaponSkins();
/// Death, flame kill, shotgun kill.
std::vector<engine::Prefab> Effects();
/// The air box; `BuildBoxAir` fills an object placed by a scene (the tutorial's box).
void BuildBoxAir(engine::GameObject& go);
engine::Prefab BoxAir();
/// The minimap's icons: a fighter's dot and a pickup's square.
engine::Prefab FighterIcon();
engine::Prefab ItemIcon();

}  // namespace prefabs
}  // namespace bot_arena
