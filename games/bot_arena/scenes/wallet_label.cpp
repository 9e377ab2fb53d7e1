/*
 * Rebuilds the label's text on each update from both stored amounts, so code that changes them
 * need not notify the label.
 */
#include "games/bot_arena/scenes/wallet_label.h"

#include <string>

#include "core/profile/wallet.h"
#include "engine/store/player_prefs.h"

namespace bot_arena {

void WalletLabel::Update() {
    if (engine::Text* t = label.get())
        t->text = "Coins " + std::to_string(core::Wallet::GetValue()) + "   Gold " +
                  std::to_string(engine::PlayerPrefs::GetInt("Gold"));
}

}  // namespace bot_arena
