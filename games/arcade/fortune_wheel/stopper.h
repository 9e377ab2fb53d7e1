#pragma once

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/contact_listener.h"

namespace FortuneWheel {

/// The wheel's pointer: while a slice's "PinPoint" passes under it, its animator plays and the
/// header shows that slice's prize.
class Stopper : public engine::Component, public engine::IContactListener {
public:
    static constexpr const char* kPinTag = "PinPoint";

    engine::Ref<engine::Animator> anim;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Start() override;
};

}  // namespace FortuneWheel
