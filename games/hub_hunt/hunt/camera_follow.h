#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hunt {

/// Keeps its object at `offset` from `target` after everything has moved this frame. The round's
/// camera rides with the imposter this way rather than as its child, so hiding the imposter's
/// children (inside a vent) leaves the camera on.
class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 offset{0, 10, 0};

    /// Moves at once, for a scene that has just been built.
    void Snap();

protected:
    void Start() override { Snap(); }
    void LateUpdate() override { Snap(); }
};

}  // namespace hunt
