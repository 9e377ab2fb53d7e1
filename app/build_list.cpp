#include "app/build_list.h"

#include "core/scene/loading_scene.h"
#include "games/hub_hunt/scenes/hub_scene.h"
#include "games/hub_hunt/scenes/hunt_scene.h"
#include "games/hub_hunt/scenes/sound_names.h"
#include "games/pet/scenes/pet_scene.h"
#include "games/pet/scenes/sound_names.h"
#include "games/scene_names.h"
#include "services/test_scene/services_test_scene.h"

namespace app {

std::vector<engine::SceneEntry> BuildList() {
    return {
        {core::kLoadingScene, core::BuildLoadingScene},
        {hub_hunt::kHubScene, hub_hunt::BuildHubScene},
        {services::kServicesTestScene, services::BuildServicesTestScene},
        {hub_hunt::kHuntScene, hub_hunt::BuildHuntScene},
        {games::kPetScene, pet::BuildPetScene},
    };
}

void NameBuildListSounds(engine::SoundTable& table) {
    hub_hunt::NameSounds(table);
    pet::NameSounds(table);
}

}  // namespace app
