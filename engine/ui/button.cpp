/*
 * Passes a click on to the handlers only if the button is interactable at that moment.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick() {
    if (!IsInteractable()) return;
    onClick.Raise();
}

}  // namespace engine
