#pragma once

#include "engine/audio/sound_table.h"

namespace box_sort {

/// The puzzle's five sound events.
struct SortSounds {
    const char* Click = "event:/Puzzle/Click";
    const char* Resolve = "event:/Puzzle/Resolve";
    const char* Falling = "event:/Puzzle/Falling";
    const char* Wrong = "event:/Puzzle/Wrong";
    const char* Win = "event:/Puzzle/Win";
};
inline constexpr SortSounds kSortSounds{};

/// Gives the puzzle's events their sounds: names for recipes of the application's table
/// ("click", "chime", "unpop", "wrong", "win"), which the table defines.
void NameSounds(engine::SoundTable& table);

}  // namespace box_sort
