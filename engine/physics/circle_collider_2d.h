#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

/// A circle of `radius` around `offset`, scaled by the larger of the object's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    WorldShape worldShape() const override;
    bool ShapeFieldsChanged(ShapeKey& seen) const override {
        const Vector3 at{offset.x, offset.y, 0};
        if ((BitsApart(at, seen.center) | BitsApart(radius, seen.radius)) == 0) return false;
        seen = {at, {}, radius, 0, 0};
        return true;
    }
};

}  // namespace engine
