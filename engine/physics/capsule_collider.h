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
    bool ShapeFieldsChanged(ShapeKey& seen) const override {
        if ((BitsApart(center, seen.center) | BitsApart(radius, seen.radius) |
             BitsApart(height, seen.height) | BitsApart(direction, seen.direction)) == 0)
            return false;
        seen = {center, {}, radius, height, direction};
        return true;
    }
};

}  // namespace engine
