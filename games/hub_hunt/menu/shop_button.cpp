/*
 * Switches between two button lists in two halves. A click hides the current list and fires an
 * animator trigger; the other list appears only when the matching `Anable` method is called, which
 * the character's walk does at its end.
 */
#include "games/hub_hunt/menu/shop_button.h"

#include "engine/object/find.h"
#include "games/hub_hunt/customization/character_customization.h"

namespace hub {

namespace {

void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& entry : objects)
        if (engine::GameObject* go = entry.get()) go->SetActive(active);
}

}  // namespace

void ShopButton::Start() {
    _characterCustomization = engine::FindObjectOfType<CharacterCustomization>();
}

void ShopButton::SetTrigger(const char* trigger) {
    if (engine::Animator* animator = PlayerAnimation.get()) animator->SetTrigger(trigger);
}

void ShopButton::ShopButtonClicked() {
    DisableMenuButtons();
    SetTrigger("ToStore");
}

void ShopButton::BackButtonClicked() {
    // A tap can come before the first frame has started this component.
    if (!_characterCustomization)
        _characterCustomization = engine::FindObjectOfType<CharacterCustomization>();
    // With no store in the scene the walk back still runs; only the look stays as it is.
    if (CharacterCustomization* store = _characterCustomization.get())
        store->LoadDefaultCharacter();
    DisableStoreButtons();
    SetTrigger("FromStore");
}

void ShopButton::DisableMenuButtons() {
    SetAll(ButtonsInStartMenu, false);
}
void ShopButton::AnableMenuButtons() {
    SetAll(ButtonsInStartMenu, true);
}
void ShopButton::DisableStoreButtons() {
    SetAll(ButtonsInStore, false);
}
void ShopButton::AnableStoreButtons() {
    SetAll(ButtonsInStore, true);
}
// Fires the same trigger as the store click but leaves both button lists as they are.
void ShopButton::StartShopAnimations() {
    SetTrigger("ToStore");
}
void ShopButton::BackFromShopAnimations() {
    SetTrigger("FromStore");
}

}  // namespace hub
