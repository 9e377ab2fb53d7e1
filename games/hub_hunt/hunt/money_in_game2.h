#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace hunt {

/// A label of the wallet's balance, written each time its object is shown.
class MoneyInGame2 : public engine::Component {
public:
    engine::Ref<engine::Text> MoneyText;

    void UpdateMoney(std::int32_t value);

protected:
    void OnEnable() override;
};

}  // namespace hunt
