#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// An oriented box: `size` in local units around `center`, turned and scaled with the object.
class BoxCollider final : public Collider {
public:
    Vector3 size = Vector3::one();

    WorldShape worldShape() const override;
};

}  // namespace engine
