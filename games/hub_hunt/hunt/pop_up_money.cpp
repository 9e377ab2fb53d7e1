/*
 * Hides the linked panel when called, and does nothing when no panel is linked.
 */
#include "games/hub_hunt/hunt/pop_up_money.h"

namespace hunt {

void PopUpMoney::OkeyButton() {
    if (engine::GameObject* panel = InetrnetErrorPanel.get()) panel->SetActive(false);
}

}  // namespace hunt
