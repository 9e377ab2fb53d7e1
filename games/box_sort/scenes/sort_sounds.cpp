/*
 * Ties the puzzle's events to recipe names, taking the paths from `kSortSounds` as the scene
 * builder does, so both agree.
 */
#include "games/box_sort/scenes/sort_sounds.h"

namespace box_sort {

void NameSounds(engine::SoundTable& t) {
    t.Name("click", {kSortSounds.Click});
    t.Name("chime", {kSortSounds.Resolve});
    t.Name("unpop", {kSortSounds.Falling});
    t.Name("wrong", {kSortSounds.Wrong});
    t.Name("win", {kSortSounds.Win});
}

}  // namespace box_sort
