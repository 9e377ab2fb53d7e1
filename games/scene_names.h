#pragma once

// The first scenes of the games that the hub's buttons open. A game builds its scene under this
// name and the build list's row and the hub's button read the same constant, so the name is spelled
// once. A game's other scenes are named in its own scenes/ folder.
namespace games {

inline constexpr const char* kArenaScene = "Skarnvale";
inline constexpr const char* kSortScene = "Sort Imposter";
inline constexpr const char* kPetScene = "Pet Care";
inline constexpr const char* kRingScene = "GameCircle";
inline constexpr const char* kRunnerScene = "ZigZag";
inline constexpr const char* kWheelScene = "Fortune Wheel";

}  // namespace games
