#pragma once

#include "engine/ui/ui_kit.h"

namespace services {
// The services' own canvases (consent, test scene) are built with the engine's UI builders.
namespace ui = engine::ui;
}  // namespace services
