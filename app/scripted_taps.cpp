#include "app/build_list.h"
#include "engine/pointer/pointer.h"

namespace app {

bool TapObjectByName(const std::string& name, std::string& why) {
    engine::ClickResult result = engine::Pointer::TapObjectByName(name);
    if (!result) why = result.message;
    return result.ok();
}

void TapScreenPoint(engine::Vector2 point) {
    engine::Pointer::Tap(point);
}

}  // namespace app
