#pragma once

#include "engine/engine.h"
#include "engine/ui/button.h"

namespace pet {

/// A button's companion that listens to its taps while enabled and does nothing with them.
class ButtonClick : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _subscription = -1;
};

}  // namespace pet
