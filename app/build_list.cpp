#include "app/build_list.h"

namespace app {

std::vector<engine::SceneEntry> BuildList() {
    return {
        {kLoadingScene, BuildLoadingScene},
        {kMenuScene, BuildMenuScene},
    };
}

}  // namespace app
