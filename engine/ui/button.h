#pragma once

#include "engine/base/event.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A control that raises `onClick` when a tap presses and releases on it while it is
/// interactable. Handlers run on the main thread inside the tap; they may destroy the button.
class Button : public Selectable {
public:
    Event<> onClick;

protected:
    void OnPointerClick() override;
};

}  // namespace engine
