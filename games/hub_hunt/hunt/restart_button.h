#pragma once

#include "engine/object/component.h"

namespace hunt {

/// The end screens' restart button: loads the active scene's build position again (the round
/// starts over) and with the analytics flag set logs "RESTART_Level" with its name.
class RestartButton : public engine::Component {
public:
    void RestartButtonPressed();
};

}  // namespace hunt
