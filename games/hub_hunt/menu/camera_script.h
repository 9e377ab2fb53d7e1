#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"

namespace hub {

/// Turns its object by a one-finger drag, each frame: about the world's up axis by the drag's x
/// and about the object's own right axis by the drag's y, `rotationSpeed` degrees per pixel and
/// second of the frame. A touch that begins only records where it began; any other number of
/// fingers, and a touch that rests or ends, changes nothing.
class CameraScript : public engine::Component {
public:
    float rotationSpeed = 2;

protected:
    void Update() override;

private:
    engine::Vector2 touchStartPos;
};

}  // namespace hub
