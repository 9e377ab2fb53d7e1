/*
 * Keeps a label equal to the wallet's balance while enabled, and runs a repeating check that may
 * show a bubble. The check takes its number from the label's text, not from the wallet.
 */
#include "games/pet/coins/wallet_ui.h"

#include <charconv>
#include <string>

#include "core/profile/wallet.h"

namespace pet {

using namespace engine;

void WalletUI::Start() {
    Write(core::Wallet::GetValue());
    Invoke([this] { MessageMoney(); }, CheckSeconds, "MessageMoney");
}

void WalletUI::OnEnable() {
    _change = core::Wallet::ChangetValue.Subscribe(this, [this](int balance) { Write(balance); });
}

// The id returns to -1 so that a second call unsubscribes nothing.
void WalletUI::OnDisable() {
    if (_change >= 0) core::Wallet::ChangetValue.Unsubscribe(_change);
    _change = -1;
}

void WalletUI::Write(int balance) {
    if (Text* t = _text.get()) t->text = std::to_string(balance);
}

void WalletUI::MessageMoney() {
    int balance = 0;
    // Text that doesn't begin with a number leaves the balance at 0, which shows no bubble.
    if (Text* t = _text.get())
        std::from_chars(t->text.data(), t->text.data() + t->text.size(), balance);
    if (balance >= RichBalance && Random::Range(0, 5) == 1)
        if (PopupBable* b = _PopupBable.get()) b->ShowBable(PopupBable::MoneyMessage, 5);
    // Each call schedules just the next one, so this line keeps the check going.
    Invoke([this] { MessageMoney(); }, CheckSeconds, "MessageMoney");
}

}  // namespace pet
