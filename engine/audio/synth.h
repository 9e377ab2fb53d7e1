#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/sound_recipe.h"

namespace engine {

/// Renders a recipe into mono samples at `sampleRate`: round(Length() x rate) samples whose
/// loudest is `level` (silence when the recipe has no audible layer). Noise comes from its own
/// generator seeded by `seed`, never from the game's random generator, so playing sounds changes
/// no game outcome and the same recipe always renders the same samples. Any thread.
std::vector<float> Render(const SoundRecipe& recipe, int sampleRate, std::uint32_t seed = 1);

}  // namespace engine
