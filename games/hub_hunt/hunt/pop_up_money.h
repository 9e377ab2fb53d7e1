#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hunt {

/// The OK button of the connection-error panel: it closes that panel.
class PopUpMoney : public engine::Component {
public:
    engine::Ref<engine::GameObject> InetrnetErrorPanel;

    void OkeyButton();
};

}  // namespace hunt
