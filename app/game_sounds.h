#pragma once

#include "engine/audio/sound_table.h"

namespace app {

/// What every game's sounds sound like: the recipes, the names each game of the build list gives
/// its events, clips and sound sources (`NameBuildListSounds`), and keywords that give a fitting
/// sound to names still to come.
engine::SoundTable GameSounds();

}  // namespace app
