#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hunt {

/// Opens the money popup from a scene event.
class PopupInstance : public engine::Component {
public:
    engine::Ref<engine::GameObject> PopupMoneyPanel;

    void ActivateMoneyPanel();

protected:
    void Awake() override;
};

}  // namespace hunt
