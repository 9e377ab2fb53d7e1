/*
 * Copies the round's experience into a text once, at start, so experience earned afterwards does
 * not show. Without the round's money component the text keeps what it had.
 */
#include "games/hub_hunt/hunt/popup_fale_manager.h"

#include <fmt/format.h>

#include "engine/object/world.h"
#include "games/hub_hunt/hunt/this_round_money.h"

namespace hunt {

void Popup_Fale_Manager::Start() {
    _thisRoundMoney = world().FindObjectOfType<ThisRoundMoney>();
    ThisRoundMoney* money = _thisRoundMoney.get();
    if (!money) return;
    if (engine::Text* t = EP_This_Round.get()) t->text = fmt::format("{}", money->XP_In_this_round);
}

}  // namespace hunt
