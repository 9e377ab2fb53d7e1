#pragma once

#include <memory>

#include "core/profile/user_data.h"
#include "engine/engine.h"
#include "engine/ui/text.h"

namespace core {

/// A money label over a legacy record of its own under "User", apart from the wallet.
class MoneyInGame : public engine::Component {
public:
    static constexpr const char* Key = "User";

    engine::Ref<engine::Text> Money;
    std::shared_ptr<UserData> User;

    /// Adds 100 to the shown number and stores the record under "User".
    void PlusMoney();

protected:
    void Start() override;
};

}  // namespace core
