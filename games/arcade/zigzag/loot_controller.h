#pragma once

#include "engine/engine.h"
#include "engine/physics/contact_listener.h"

namespace arcade {

/// A pickup of the runner: it turns, and the first collider to enter it scores 15 and removes it.
class LootController : public engine::Component, public engine::IContactListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Update() override;

private:
    // Destruction waits for the end of the frame; a second entry before then scores nothing.
    bool taken_ = false;
};

}  // namespace arcade
