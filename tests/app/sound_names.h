#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game_sounds.h"
#include "engine/audio/audio_record.h"
#include "engine/audio/sound_events.h"

namespace apptest {

/// Every sound the scenes played so far (as the records hold them) has a recipe of its own in
/// the game's table: an event by its path, a source's clip by its name or its object's.
inline void ExpectEverySoundHasARecipe() {
    const engine::SoundTable table = app::GameSounds();
    std::set<std::string> missing;
    for (const engine::SoundEventRecord& r : engine::SoundEvents::Records())
        if (!table.Names(r.eventId)) missing.insert(r.eventId);
    for (const engine::AudioAction& a : engine::AudioRecord::Actions())
        if (!a.clip.empty() && !table.Names(a.clip) && !table.Names(a.object))
            missing.insert(a.clip + " (on " + a.object + ")");
    for (const std::string& name : missing)
        ADD_FAILURE() << "no recipe for the sound \"" << name
                      << "\": name it where its game names its sounds";
}

}  // namespace apptest
