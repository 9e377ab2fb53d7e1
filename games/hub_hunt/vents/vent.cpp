#include "games/hub_hunt/vents/vent.h"

#include "engine/character/third_person_controller.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "games/hub_hunt/vents/vents_system.h"

namespace hunt {

engine::Vector3 Vent::GetPos() const {
    return transform().position();
}

bool Vent::IsImposterTag(std::string_view tag) {
    return tag.find("Imposter") != std::string_view::npos;
}

// The enter step offers the vent at once, so the button does not wait for the next fixed step.
void Vent::OnTriggerEnter(engine::Collider& other) {
    Offer(other);
}

void Vent::OnTriggerStay(engine::Collider& other) {
    Offer(other);
}

void Vent::OnTriggerExit(engine::Collider& other) {
    if (!IsImposterTag(other.gameObject().tag()) || !ventsSystem) return;
    ventsSystem->CantEnterVentSystem();
}

void Vent::Offer(engine::Collider& other) {
    if (!IsImposterTag(other.gameObject().tag()) || !ventsSystem) return;
    // A look-alike without a walker (a decoy, a figure) cannot be taken into the network.
    auto* controller = other.gameObject().GetComponent<engine::ThirdPersonController>();
    if (!controller) return;
    ventsSystem->CanEnterVentSystem(*controller, ID);
}

}  // namespace hunt
