#pragma once

#include "engine/object/component.h"

namespace hunt {

/// The hunt scene's empty UI component: it holds nothing and does nothing.
class UIManager : public engine::Component {};

}  // namespace hunt
