#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// A constant spin: each frame the object turns by `RotVector3` x frame time, about its own axes
/// (degrees per second about x, y and z).
class Rotate : public engine::Component {
public:
    engine::Vector3 RotVector3;

protected:
    void Update() override;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
