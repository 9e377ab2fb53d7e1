/*
 * Turns trigger contacts into calls on the kill controller: entering hands over the detector of
 * the crewmember touched, leaving clears it. Vent contacts only write to the log. Without a
 * controller, crewmember contacts are ignored.
 */
#include "games/hub_hunt/hunt/player_collider.h"

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "games/hub_hunt/hunt/player_kill_controller.h"
#include "games/hub_hunt/hunt/player_kill_detector.h"

namespace hunt {

void PlayerCollider::Awake() {
    playerKillController = GetComponent<PlayerKillController>();
}

void PlayerCollider::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (go.CompareTag("Vent")) engine::Log::Info("OKOLO VENTELACII", this);
    // The tag is read from the collider's own object, while the detector may sit on a parent.
    if (go.CompareTag("Crewmember"))
        if (PlayerKillController* c = playerKillController.get())
            c->EnableKilling(go.GetComponentInParent<PlayerKillDetector>());
}

void PlayerCollider::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (go.CompareTag("Vent")) engine::Log::Info("USHOL OT VENTELACII", this);
    if (go.CompareTag("Crewmember"))
        if (PlayerKillController* c = playerKillController.get()) c->DisableKilling();
}

}  // namespace hunt
