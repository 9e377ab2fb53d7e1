/*
 * Opens and closes a popup by starting its fade and scale together. `Hide` raises `HidePopup`
 * before the fade starts, so listeners run while the popup is still active.
 */
#include "games/pet/shop/popup_animate.h"

#include "engine/input/input.h"

namespace pet {

using namespace engine;

void PopupAnimate::Show() {
    gameObject().SetActive(true);
    if (CanvasAnimation* a = _canvasAnimation.get()) a->Show();
    if (ScaleAnimation* s = _scaleAnimation.get()) s->Show();
}

void PopupAnimate::Hide() {
    HidePopup.Raise();
    FadeOut(true);
}

void PopupAnimate::HideNoEvent() {
    FadeOut(false);
}

// The end handler is registered before the fade starts, so the end cannot be missed. Without a
// `_canvasAnimation` nothing here deactivates the object.
void PopupAnimate::FadeOut(bool extra) {
    CanvasAnimation* fade = _canvasAnimation.get();
    if (fade) fade->AtNextEnd(*this, _end, [this] { gameObject().SetActive(false); });
    if (fade) fade->Hide();
    if (ScaleAnimation* s = _scaleAnimation.get()) s->Hide();
    if (extra)
        if (CanvasAnimation* e = ExtraScaleAnimation.get()) e->Hide();
}

void PopupAnimate::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (gameObject().name() == ContentName || Find(CodeWindowName)) return;
    Hide();
}

}  // namespace pet
