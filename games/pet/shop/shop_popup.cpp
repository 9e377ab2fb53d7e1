/*
 * Opens and closes the shop window and a separate game panel by pairing animations with active
 * flags. Opening activates the objects and then starts the animations. Closing starts the
 * animations and leaves switching off to a handler that waits for the fade's end.
 */
#include "games/pet/shop/shop_popup.h"

#include <string>

#include "core/profile/wallet.h"
#include "engine/input/input.h"

namespace pet {

using namespace engine;

void ShopPopup::Start() {
    gameObject().SetActive(false);
    // The window itself is inactive while closed, so the handler tests the parent instead of its
    // own object.
    core::Wallet::ChangetValue.Subscribe(this, [this](int balance) {
        Transform* parent = transform().parent();
        if (!parent || parent->gameObject().activeSelf()) WriteMoney(balance);
    });
}

void ShopPopup::WriteMoney(int balance) {
    if (Text* t = _money.get()) t->text = std::to_string(balance);
}

void ShopPopup::Show() {
    // Balance changes were not written while the parent was inactive, so the label is brought up
    // to date on opening.
    WriteMoney(core::Wallet::GetValue());
    if (GameObject* h = happy.get()) h->SetActive(false);
    gameObject().SetActive(true);
    if (GameObject* p = _panel.get()) p->SetActive(true);
    if (CanvasAnimation* a = _popupCanvasAnimation.get()) a->Show();
    if (CanvasAnimation* a = _canvasAnimation.get()) a->Show();
    if (ScaleAnimation* s = _scaleAnimation.get()) s->Show();
}

void ShopPopup::Hide() {
    CanvasAnimation* fade = _canvasAnimation.get();
    if (fade)
        fade->AtNextEnd(*this, _end, [this] {
            // Registered before `fade->Hide()` below, so the handler is in place when that fade
            // ends.
            gameObject().SetActive(false);
            if (GameObject* p = _panel.get()) p->SetActive(false);
        });
    if (GameObject* h = happy.get()) h->SetActive(true);
    if (CanvasAnimation* a = _popupCanvasAnimation.get()) a->Hide();
    if (fade) fade->Hide();
    if (ScaleAnimation* s = _scaleAnimation.get()) s->Hide();
}

void ShopPopup::ShowGamePanel() {
    if (GameObject* g = GamePanel.get()) g->SetActive(true);
    if (CanvasAnimation* a = GamePanelAnimation.get()) a->Show();
    if (ScaleAnimation* s = ScaleGamePanel.get()) s->Show();
}

void ShopPopup::HideGamePanel() {
    CanvasAnimation* fade = GamePanelAnimation.get();
    if (fade)
        fade->AtNextEnd(*this, _gameEnd, [this] {
            if (GameObject* g = GamePanel.get()) g->SetActive(false);
        });
    if (fade) fade->Hide();
    if (ScaleAnimation* s = ScaleGamePanel.get()) s->Hide();
}

void ShopPopup::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // One of these being found leaves the key press to it, and the shop stays open.
    for (const char* open : {"PopupBlock", "PopupBlock 2", "Code"})
        if (Find(open)) return;
    Hide();
}

}  // namespace pet
