#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A sphere around `center`; the radius grows with the largest axis of the lossy scale.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    WorldShape worldShape() const override;
    bool ShapeFieldsChanged(ShapeKey& seen) const override {
        if ((BitsApart(center, seen.center) | BitsApart(radius, seen.radius)) == 0) return false;
        seen = {center, {}, radius, 0, 0};
        return true;
    }
};

}  // namespace engine
