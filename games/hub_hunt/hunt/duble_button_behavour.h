#pragma once

#include "engine/object/component.h"

namespace hunt {

/// Sits on the double-reward button of the end screens; the button's own binding does the work.
class DubleButton_Behavour : public engine::Component {};

}  // namespace hunt
