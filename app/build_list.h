#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_table.h"
#include "engine/base/math.h"
#include "engine/object/scene.h"

namespace app {

/// The scenes of the game in build order: 0 the loading scene, 1 the hub. Each game's rows name
/// its scenes by the game's own constants and builders.
std::vector<engine::SceneEntry> BuildList();
/// Each game's names for its sounds, in the table of the application's recipes.
void NameBuildListSounds(engine::SoundTable& table);

/// Scripted input: taps the named object as a finger would (a UI control, or else a world
/// object at its collider's screen point); false with a reason otherwise.
bool TapObjectByName(const std::string& name, std::string& why);
/// Scripted input: a tap at screen pixels (origin bottom-left).
void TapScreenPoint(engine::Vector2 point);
/// Scripted input: focuses the input field of the active object `name` and types `text` as the
/// keyboard would; false with a reason when there is no such field or it takes nothing.
bool TypeIntoField(const std::string& name, const std::string& text, std::string& why);

}  // namespace app
