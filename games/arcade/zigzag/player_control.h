#pragma once

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"

namespace arcade {

/// On the sphere "Sphere": it rolls by itself one unit per second of game time along its local
/// forward axis (`dir` false) or right axis (`dir` true); every press of the pointer switches.
/// The main camera follows from behind and above.
class PlayerControl : public engine::Component {
public:
    static constexpr const char* kObjectName = "Sphere";

    engine::Ref<engine::Rigidbody> rb;
    bool dir = false;

    void MoveSphere();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace arcade
