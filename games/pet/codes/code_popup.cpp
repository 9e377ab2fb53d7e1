/*
 * Opens and closes the code window along with its animations. `Show` activates the objects before
 * animating them, while `Hide` animates first and deactivates them only when the fade has ended,
 * since switching them off at once would cut the fade from view.
 */
#include "games/pet/codes/code_popup.h"

#include "engine/input/input.h"

namespace pet {

using namespace engine;

void CodePopup::Start() {
    gameObject().SetActive(false);
}

void CodePopup::Show() {
    gameObject().SetActive(true);
    if (GameObject* p = _panel.get()) p->SetActive(true);
    if (CanvasAnimation* a = _popupCanvasAnimation.get()) a->Show();
    if (CanvasAnimation* a = _canvasAnimation.get()) a->Show();
    if (ScaleAnimation* s = _scaleAnimation.get()) s->Show();
}

void CodePopup::Hide() {
    CanvasAnimation* fade = _canvasAnimation.get();
    // Registered before `fade->Hide()` is called, so that even a fade ending at once finds the
    // handler in place.
    if (fade)
        fade->AtNextEnd(*this, _end, [this] {
            gameObject().SetActive(false);
            if (GameObject* p = _panel.get()) p->SetActive(false);
        });
    if (CanvasAnimation* a = _popupCanvasAnimation.get()) a->Hide();
    if (fade) fade->Hide();
    if (ScaleAnimation* s = _scaleAnimation.get()) s->Hide();
}

void CodePopup::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) Hide();
}

}  // namespace pet
