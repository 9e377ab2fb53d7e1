#pragma once

#include <array>

namespace bot_arena {

/// The arena's scenes besides its menu ("Skarnvale", named with the hub's buttons): the
/// tutorial and the four stages, each loaded by the name of its number.
inline constexpr const char* kTutorialScene = "tutorial";
inline constexpr std::array<const char*, 4> kStageScenes{"1", "2", "3", "4"};

}  // namespace bot_arena
