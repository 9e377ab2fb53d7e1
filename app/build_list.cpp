/*
 * Ties the separate games to the engine: BuildList pairs each scene name with the code that builds
 * it, and NameBuildListSounds lets four of the game modules add their sound names to one shared
 * table. GameApp::Start hands the list to the world and loads its first row; GameSounds calls the
 * naming once its recipes are defined.
 */
#include "app/build_list.h"

#include "core/scene/loading_scene.h"
#include "games/arcade/scenes/ring_scene.h"
#include "games/arcade/scenes/wheel_scene.h"
#include "games/arcade/scenes/zigzag_scene.h"
#include "games/bot_arena/scenes/arena_scenes.h"
#include "games/box_sort/scenes/sort_scene.h"
#include "games/box_sort/scenes/sort_sounds.h"
#include "games/hub_hunt/scenes/hub_scene.h"
#include "games/hub_hunt/scenes/hunt_scene.h"
#include "games/hub_hunt/scenes/sound_names.h"
#include "games/pet/scenes/pet_scene.h"
#include "games/pet/scenes/sound_names.h"
#include "games/scene_names.h"
#include "services/test_scene/services_test_scene.h"

namespace app {

// A row's place is its build position, so a row put in the middle shifts those after it. Stage
// names count from 0 but their builders from 1: kStageScenes[2] goes with StageSceneBuilder{3}.
std::vector<engine::SceneEntry> BuildList() {
    return {
        {core::kLoadingScene, core::BuildLoadingScene},
        {hub_hunt::kHubScene, hub_hunt::BuildHubScene},
        {services::kServicesTestScene, services::BuildServicesTestScene},
        {hub_hunt::kHuntScene, hub_hunt::BuildHuntScene},
        {games::kPetScene, pet::BuildPetScene},
        {games::kArenaScene, bot_arena::BuildArenaMenuScene},
        {bot_arena::kTutorialScene, bot_arena::BuildTutorialScene},
        {bot_arena::kStageScenes[0], bot_arena::StageSceneBuilder{1}},
        {bot_arena::kStageScenes[1], bot_arena::StageSceneBuilder{2}},
        {bot_arena::kStageScenes[2], bot_arena::StageSceneBuilder{3}},
        {bot_arena::kStageScenes[3], bot_arena::StageSceneBuilder{4}},
        {box_sort::kSortScene, box_sort::BuildSortScene},
        {box_sort::kMenu2Scene, hub_hunt::BuildHubScene},
        {games::kRingScene, arcade::BuildRingScene},
        {games::kRunnerScene, arcade::BuildZigZagScene},
        {games::kWheelScene, arcade::BuildWheelScene},
    };
}

void NameBuildListSounds(engine::SoundTable& table) {
    hub_hunt::NameSounds(table);
    pet::NameSounds(table);
    bot_arena::NameSounds(table);
    box_sort::NameSounds(table);
}

}  // namespace app
