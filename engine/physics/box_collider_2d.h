#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

/// A rectangle of `size` around `offset`, turned about z and scaled with the object.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};

    WorldShape worldShape() const override;
    bool ShapeFieldsChanged(ShapeKey& seen) const override {
        const Vector3 at{offset.x, offset.y, 0}, extent{size.x, size.y, 0};
        if ((BitsApart(at, seen.center) | BitsApart(extent, seen.size)) == 0) return false;
        seen = {at, extent, 0, 0, 0};
        return true;
    }
};

}  // namespace engine
