#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// An oriented box: `size` in local units around `center`, turned and scaled with the object.
class BoxCollider final : public Collider {
public:
    Vector3 size = Vector3::one();

    WorldShape worldShape() const override;
    bool ShapeFieldsChanged(ShapeKey& seen) const override {
        if ((BitsApart(center, seen.center) | BitsApart(size, seen.size)) == 0) return false;
        seen = {center, size, 0, 0, 0};
        return true;
    }
};

}  // namespace engine
