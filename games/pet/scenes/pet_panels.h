#pragma once

#include <array>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "games/pet/needs/progress_bar.h"
#include "games/pet/sound/sound_controller.h"

namespace pet::pet_panels {

/// The four need bars in `TypePopup` order (eat, gas, sleep, o2), top left of the screen.
std::array<ProgressBar*, 4> BuildNeedBars(engine::Transform& canvas);

/// The sound board and its twelve mixes (the mixes stay in the scene; the board survives it).
Managers::SoundController* BuildSoundBoard(engine::Scene& scene);

/// The music toggle "MusicButton".
engine::Button* BuildMusicButton(engine::Transform& canvas);

/// The "PrototypeButton" and the small window it opens: the prototype's buttons "Eat", "Sleep",
/// "Play", "Toilet" with their eased bars and warnings, and its controller.
engine::Button* BuildPrototype(engine::Transform& canvas);

}  // namespace pet::pet_panels
