#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace bot_arena {

/// Shows the wallet's coins and the arena's stored "Gold" in a label, every frame.
class WalletLabel : public engine::Component {
public:
    engine::Ref<engine::Text> label;

protected:
    void Update() override;
};

}  // namespace bot_arena
