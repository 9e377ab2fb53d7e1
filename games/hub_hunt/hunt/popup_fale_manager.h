#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace hunt {

class ThisRoundMoney;

/// The round's lost panel: when it starts (the first time it shows) it writes the round's
/// experience into `EP_This_Round` (whole values without a decimal point).
class Popup_Fale_Manager : public engine::Component {
public:
    engine::Ref<engine::Text> EP_This_Round;

protected:
    void Start() override;

private:
    engine::Ref<ThisRoundMoney> _thisRoundMoney;
};

}  // namespace hunt
