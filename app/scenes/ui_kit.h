#pragma once

#include "engine/ui/ui_kit.h"

namespace app {
namespace ui = engine::ui;
}  // namespace app
