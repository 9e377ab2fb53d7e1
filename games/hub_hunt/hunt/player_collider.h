#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/physics/contact_listener.h"

namespace hunt {

class PlayerKillController;

/// The imposter's contact sensor, beside its trigger collider. A "Crewmember" that comes into the
/// trigger becomes the kill target (`PlayerKillController::EnableKilling`); any "Crewmember" that
/// leaves clears it (`DisableKilling`), even while another is still inside. A "Vent" is logged on
/// both ends ("OKOLO VENTELACII", "USHOL OT VENTELACII"). Other tags, bodies ("Dead") among
/// them, change nothing. The controller is taken from the object when the component wakes.
class PlayerCollider : public engine::Component, public engine::IContactListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    engine::Ref<PlayerKillController> playerKillController;
};

}  // namespace hunt
