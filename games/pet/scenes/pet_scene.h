#pragma once

#include "engine/object/scene.h"

namespace pet {

/// "Pet Care" (the name the hub's pet button opens): the pet on its floor, its four need bars,
/// the sound board with the music toggle, the home button and the needs prototype's window.
void BuildPetScene(engine::Scene& scene);

}  // namespace pet
