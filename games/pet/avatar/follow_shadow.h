#pragma once

#include "engine/engine.h"

namespace pet {

/// Keeps a shadow under a moving object: each frame its x is the target's plus the offset's x,
/// while its height and depth stay where it started plus the offset's.
class FollowShadow : public engine::Component {
public:
    engine::Ref<engine::GameObject> _target;
    engine::Vector3 _offset;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 _start;
};

}  // namespace pet
