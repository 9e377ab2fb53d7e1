#include "app/build_list.h"

#include "services/test_scene/services_test_scene.h"

namespace app {

std::vector<engine::SceneEntry> BuildList() {
    return {
        {kLoadingScene, BuildLoadingScene},
        {kHubScene, BuildHubScene},
        {services::kServicesTestScene, services::BuildServicesTestScene},
        {kHuntScene, BuildHuntScene},
    };
}

}  // namespace app
