/*
 * Runs the imposter's travel through one network. A vent reports the controller standing on it,
 * which shows the enter button; its click hides the body, puts the controller at the vent and
 * brings up the exit button and the arrows. Arrow clicks move it from vent to vent, and the exit
 * click restores the body, the round's buttons and the walking speed. CurrentVentID and
 * playerMovement carry the state from step to step, and `inside_` marks the time between entering
 * and leaving.
 */
#include "games/hub_hunt/vents/vents_system.h"

#include <string>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/character/third_person_controller.h"
#include "engine/object/transform.h"
#include "engine/physics/debug.h"
#include "engine/ui/button.h"
#include "games/hub_hunt/hunt/vent_audio.h"
#include "games/hub_hunt/round/scene_lookup.h"
#include "games/hub_hunt/vents/arrows_manager.h"
#include "games/hub_hunt/vents/vent.h"

namespace hunt {

namespace {

/// Replaces every click listener of the button on `go` by `action`.
void BindClick(engine::GameObject* go, const engine::Component& owner,
               std::function<void()> action) {
    if (!go) return;
    auto* button = go->GetComponentInChildren<engine::Button>(true);
    if (!button) return;
    // A vent offers itself on each fixed step while the imposter stands on it, so without this the
    // listeners would pile up and one click would run the action many times.
    button->onClick.Clear();
    button->onClick.Subscribe(&owner, std::move(action));
}

}  // namespace

void VentsSystem::Awake() {
    arrowsManager = FindInScene<ArrowsManager>(scene());
    // Each use of the manager is guarded, so without one the imposter can still enter and leave,
    // but gets no arrows.
    if (!arrowsManager) engine::Log::Error("VentsSystem: the scene has no ArrowsManager", this);
    SetupVents();
}

void VentsSystem::LateUpdate() {
    if (engine::Debug::enabled()) DrawGizmos();
}

void VentsSystem::SetupVents() {
    for (std::size_t i = 0; i < connectedVents.size(); ++i) {
        if (!connectedVents[i]) continue;
        // The ID is the place in the list, which VentAt relies on. An empty slot keeps its number,
        // so the vents after it do not shift.
        connectedVents[i]->ID = static_cast<int>(i);
        connectedVents[i]->ventsSystem = this;
    }
}

Vent* VentsSystem::VentAt(int id) const {
    if (id < 0 || id >= static_cast<int>(connectedVents.size())) return nullptr;
    return connectedVents[id].get();
}

void VentsSystem::CanEnterVentSystem(engine::ThirdPersonController& controller, int ventID) {
    CurrentVentID = ventID;
    playerMovement = &controller;
    if (!VentUIButton) return;
    VentUIButton->SetActive(true);
    BindClick(VentUIButton.get(), *this, [this] { EnterIntoTheVentSystem(); });
}

void VentsSystem::CantEnterVentSystem() {
    // Only the button goes: the controller and the current vent are kept, since moving on and
    // leaving still need them.
    if (VentUIButton) VentUIButton->SetActive(false);
}

void VentsSystem::EnterIntoTheVentSystem() {
    // The enter button stays up while inside; a second press must not hide and move again.
    if (inside_) return;
    Vent* vent = VentAt(CurrentVentID);
    if (!playerMovement || !vent) return;
    inside_ = true;
    DisableButtons();
    DisableBody();
    VentSoundEnterSound();
    playerMovement->transform().SetPosition(vent->GetPos());
    playerMovement->SetEnabled(false);
    // The controller is enabled again after a short delay while the imposter is still inside, so
    // it is the zero speed that lasts until the exit.
    playerMovement->MoveSpeed = 0;
    if (ExitVentUIButton) {
        ExitVentUIButton->SetActive(true);
        BindClick(ExitVentUIButton.get(), *this, [this] { ExitTheVentSystem(); });
    }
    if (arrowsManager) arrowsManager->VentEntered(*this, CurrentVentID, connectedVents);
    ScheduleEnableController();
    wentIn.Raise();
}

void VentsSystem::MoveToVent(int ventID) {
    Vent* vent = VentAt(ventID);
    // Checked before anything changes, so an unknown number leaves the imposter at the current
    // vent with its arrows intact.
    if (!vent) {
        engine::Log::Error("VentsSystem: no vent " + std::to_string(ventID), this);
        return;
    }
    CurrentVentID = ventID;
    if (playerMovement) {
        playerMovement->SetEnabled(false);
        playerMovement->transform().SetPosition(vent->GetPos());
    }
    if (arrowsManager) {
        // The arrows handed out for the previous vent have used up the cursor: with three vents it
        // stands at 2, and without the reset both new arrows would be past the end.
        arrowsManager->ResetArrows();
        arrowsManager->VentEntered(*this, CurrentVentID, connectedVents);
    }
    ScheduleEnableController();
}

void VentsSystem::ExitTheVentSystem() {
    inside_ = false;
    EnableButtons();
    EnableBody();
    if (arrowsManager) arrowsManager->ResetArrows();
    // Played at the vent last moved to, which need not be the one entered.
    VentSoundExitSound();
    if (ExitVentUIButton) ExitVentUIButton->SetActive(false);
    // The speed comes from a constant, because the value before entering was not saved.
    if (playerMovement) playerMovement->MoveSpeed = kWalkSpeed;
    BindClick(VentUIButton.get(), *this, [this] { EnterIntoTheVentSystem(); });
}

void VentsSystem::ScheduleEnableController() {
    Invoke([this] { EnableController(); }, kEnableDelay, "EnableController");
}

void VentsSystem::EnableController() {
    if (playerMovement) playerMovement->SetEnabled(true);
}

void VentsSystem::SetButtonsActive(bool active) {
    for (auto& button : ButtonsForDisable)
        if (button) button->SetActive(active);
}

void VentsSystem::DisableButtons() {
    SetButtonsActive(false);
}
void VentsSystem::EnableButtons() {
    SetButtonsActive(true);
}

void VentsSystem::SetBodyActive(bool active) {
    if (!playerMovement) return;
    // A copy: activation hooks may reparent children.
    const std::vector<engine::Transform*> children = playerMovement->transform().children();
    // The direct children are switched, not the controller's own object, which stays active so
    // that it can be moved and enabled while the body is hidden.
    for (engine::Transform* child : children) child->gameObject().SetActive(active);
}

void VentsSystem::DisableBody() {
    SetBodyActive(false);
}
void VentsSystem::EnableBody() {
    SetBodyActive(true);
}

void VentsSystem::VentSoundEnterSound() {
    if (Vent* vent = VentAt(CurrentVentID))
        if (auto* audio = vent->gameObject().GetComponent<VentAudio>()) audio->VentSoundEnter();
}

void VentsSystem::VentSoundExitSound() {
    if (Vent* vent = VentAt(CurrentVentID))
        if (auto* audio = vent->gameObject().GetComponent<VentAudio>()) audio->VentSoundExit();
}

void VentsSystem::DrawGizmos() const {
    for (const auto& a : connectedVents)
        for (const auto& b : connectedVents)
            if (a && b && a->ID != b->ID)
                engine::Debug::DrawLine(a->GetPos(), b->GetPos(), engine::Color::red());
}

}  // namespace hunt
