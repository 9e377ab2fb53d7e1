#pragma once

#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace hub {

/// The hub's balance label: shows the wallet's balance when it starts and every later balance
/// the wallet announces, in plain decimal. It stops listening when destroyed.
class MoneyInMenu : public engine::Component {
public:
    engine::Ref<engine::Text> MoneyText;

    void UpdateMoney(int money);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int subscription_ = 0;
};

}  // namespace hub
