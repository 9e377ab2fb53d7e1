/*
 * Shows the linked money panel, either on the message "ActivateMoneyPanel" or by a direct call.
 */
#include "games/hub_hunt/hunt/popup_instance.h"

namespace hunt {

void PopupInstance::Awake() {
    RegisterMessage("ActivateMoneyPanel", [this] { ActivateMoneyPanel(); });
}

void PopupInstance::ActivateMoneyPanel() {
    if (engine::GameObject* panel = PopupMoneyPanel.get()) panel->SetActive(true);
}

}  // namespace hunt
