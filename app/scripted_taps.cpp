#include "app/build_list.h"
#include "engine/ui/event_system.h"

namespace app {

bool TapObjectByName(const std::string& name, std::string& why) {
    engine::ClickResult result = engine::EventSystem::Current().ClickByName(name);
    if (!result) why = result.message;
    return result.ok();
}

void TapScreenPoint(engine::Vector2 point) {
    engine::EventSystem::Current().Tap(point);
}

}  // namespace app
