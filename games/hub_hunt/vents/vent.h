#pragma once

#include <string_view>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/physics/contact_listener.h"

namespace hunt {

class VentsSystem;

/// One vent of a network, on an object tagged "Vent" with a trigger collider. While an object
/// whose tag contains "Imposter" stands in the trigger, each fixed step offers its network to the
/// object's `ThirdPersonController` (the enter button is shown); leaving the trigger hides the
/// button. An "Imposter" without a controller is skipped. Both fields are set by the network when
/// it wakes.
class Vent : public engine::Component, public engine::IContactListener {
public:
    /// The vent's index in its network's `connectedVents`.
    int ID = 0;
    engine::Ref<VentsSystem> ventsSystem;

    engine::Vector3 GetPos() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// A containment test: longer tags that include "Imposter" count too.
    static bool IsImposterTag(std::string_view tag);

private:
    void Offer(engine::Collider& other);
};

}  // namespace hunt
