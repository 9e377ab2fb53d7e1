#pragma once

#include "engine/engine.h"
#include "engine/physics/contact_listener.h"

namespace arcade {

/// A trigger kept under the sphere; whatever enters it ends the run.
class FailArea : public engine::Component, public engine::IContactListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Update() override;
};

}  // namespace arcade
