#pragma once

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// Lets an object sink away: each frame `timer` grows by the frame time; past 2 s the object
/// moves down by 0.7 units per second, past 5 s it is deactivated.
class TranslateDown : public engine::Component {
public:
    float timer = 0;

protected:
    void Update() override;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
