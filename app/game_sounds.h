#pragma once

#include "engine/audio/sound_table.h"

namespace app {

/// What every game's sounds sound like: a recipe for each event path, clip name and sound-source
/// name the scenes of the build list play, and keywords that give a fitting sound to names still
/// to come. A game that joins the build list adds its names here.
engine::SoundTable GameSounds();

}  // namespace app
