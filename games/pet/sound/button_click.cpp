/*
 * Holds an empty tap handler on the button from enable to disable, with -1 standing for no
 * subscription.
 */
#include "games/pet/sound/button_click.h"

namespace pet {

using namespace engine;

void ButtonClick::OnEnable() {
    if (Button* b = _button.get()) _subscription = b->onClick.Subscribe(this, [] {});
}

void ButtonClick::OnDisable() {
    if (Button* b = _button.get(); b && _subscription >= 0) b->onClick.Unsubscribe(_subscription);
    _subscription = -1;
}

}  // namespace pet
