#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A capsule around `center` along a local axis (`direction`: 0 x, 1 y, 2 z; y by default).
/// `height` is the full length including both caps; a height below twice the radius gives a
/// sphere. The radius scales with the larger of the two other axes of the lossy scale.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    WorldShape worldShape() const override;
};

}  // namespace engine
