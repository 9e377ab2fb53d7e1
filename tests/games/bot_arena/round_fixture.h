/*
 * Loads the arena's tutorial and first stage into a test world and gives round tests short ways to
 * run time and reach the fighters. StartStage fills the options, the stage's builder reads them
 * during the load and leaves its result in `round`, and the helpers go through that result's
 * manager. A stage must therefore be loaded before Manager, Player or Drop is used.
 */
#pragma once

#include <string>
#include <vector>

#include "core/profile/wallet.h"
#include "engine/audio/audio_record.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/player_prefs.h"
#include "games/bot_arena/drops/box_air.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/scenes/arena_scenes.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "games/scene_names.h"
#include "support/test_environment.h"

namespace arenatest {

using namespace engine;
namespace arena = Minigames::Skarnvale::Scripts;

/// The arena's scenes in a world of their own, stepped at 60 frames a second; the menu is a
/// plain scene that only records that it was opened.
class RoundTest : public testsupport::EnvironmentTest {
protected:
    World world;
    double dt = 1.0 / 60;
    // Read while the stage is being built, so a change counts from the next load.
    bot_arena::ArenaRoundOptions options;

    void SetUp() override {
        // A fixed seed makes the random choices repeat from run to run.
        Random::InitState(7);
        world.SetBuildList({
            {"Loading", [](Scene&) {}},
            {games::kArenaScene, [](Scene& s) { s.CreateObject("MenuMark"); }},
            {bot_arena::kTutorialScene, bot_arena::BuildTutorialScene},
            {bot_arena::kStageScenes[0],
             [this](Scene& s) { round = bot_arena::BuildArenaRound(s, options); }},
        });
    }

    bot_arena::ArenaRound round;

    arena::GameManager& Manager() { return *round.manager; }
    void StartStage(int spawnPoints) {
        options.layout = bot_arena::Stage(1);
        options.spawnPoints = spawnPoints;
        ASSERT_TRUE(world.LoadSceneNow(bot_arena::kStageScenes[0]));
    }
    // Takes a point on the world's clock, not a duration. The half frame of slack keeps rounding
    // from adding a step: 7.1 ends after 426 frames.
    void RunTo(double seconds) {
        while (world.time().time + dt * 0.5 < seconds) world.Step(dt);
    }
    std::vector<arena::Controll*> Bots() {
        std::vector<arena::Controll*> out;
        for (auto* c : world.FindObjectsOfType<arena::Controll>())
            if (c->Bot) out.push_back(c);
        return out;
    }
    // Valid only while the player's object exists; once it has been killed there is nothing to
    // refer to.
    arena::Controll& Player() {
        return *Manager().PlayerCharacter->GetComponent<arena::Controll>();
    }
    /// The round's item `index` made at `at`, as a landing box makes it.
    GameObject* Drop(int index, Vector3 at) {
        const Prefab& p = Manager().Items[static_cast<std::size_t>(index)];
        GameObject* item = world.Instantiate(p, at, Quaternion());
        item->SetName(p.name);
        return item;
    }
    bool InMenu() const { return world.Find("MenuMark") != nullptr; }
};

}  // namespace arenatest
