#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hub {

class CharacterCustomization;

/// Switches the hub between its menu and its store: hides one set of buttons and starts the hub
/// character's walk; the walk's end (an animation event, see `PlayerArmatureForMenu`) shows the
/// other set. `ShopButtonClicked` and `BackButtonClicked` are bound to the store and back buttons.
/// Empty entries of the lists are skipped.
class ShopButton : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> ButtonsInStartMenu;
    std::vector<engine::Ref<engine::GameObject>> ButtonsInStore;
    engine::Ref<engine::Animator> PlayerAnimation;
    /// The scene's store controller, found when this component starts.
    engine::Ref<CharacterCustomization> _characterCustomization;

    /// Hides the menu's buttons and sends the character to the store ("ToStore").
    void ShopButtonClicked();
    /// Shows the worn look again, hides the store's buttons and sends the character back
    /// ("FromStore").
    void BackButtonClicked();
    void DisableMenuButtons();
    void AnableMenuButtons();
    void DisableStoreButtons();
    void AnableStoreButtons();
    void StartShopAnimations();
    void BackFromShopAnimations();

protected:
    void Start() override;

private:
    void SetTrigger(const char* trigger);
};

}  // namespace hub
