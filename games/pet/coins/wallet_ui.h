#pragma once

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "games/pet/bubbles/popup_bable.h"

namespace pet {

/// The balance label. Every 30 s it reads the label back and, at 200 coins or more, lets the
/// pet ask for money in one check out of five (the engine's random generator).
class WalletUI : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    engine::Ref<PopupBable> _PopupBable;

    static constexpr double CheckSeconds = 30;
    static constexpr int RichBalance = 200;

    void MessageMoney();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Write(int balance);

    int _change = -1;
};

}  // namespace pet
