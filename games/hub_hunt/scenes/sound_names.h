#pragma once

#include "engine/audio/sound_table.h"
#include "games/hub_hunt/scenes/hunt_sounds.h"

namespace hub_hunt {

/// The hub's sound events: the menu's "Ok" and the walk's footstep.
struct HubSounds {
    const char* Ok = "event:/Hub/Ok";
    const char* Step = "event:/Hub/Step";
};
inline constexpr HubSounds kHubSounds{};

/// Gives the hub's and the hunt's events and the imposter's clips their sounds: names for recipes
/// of the application's table ("ok", "step", "hit", "ventin", "ventout", "doorclose",
/// "dooropen", "alarm", "survive", "eject", "siren", "walkloop"), which the table defines.
void NameSounds(engine::SoundTable& table);

}  // namespace hub_hunt
