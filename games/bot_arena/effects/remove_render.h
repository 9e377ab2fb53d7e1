#pragma once

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// Hides its object's renderer as soon as it is created (the object stays, with its colliders
/// and children). Without a renderer it does nothing.
class removeRender : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
