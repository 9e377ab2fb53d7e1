/*
 * Forwards named animation messages to the camera, the menu controller and the shop buttons.
 * Waking registers one handler per name, and each handler resolves its reference when the event
 * arrives, so one that gives null makes the event do nothing.
 */
#include "games/hub_hunt/menu/player_armature_for_menu.h"

#include "games/hub_hunt/menu/menu_script.h"
#include "games/hub_hunt/menu/shop_button.h"
#include "games/hub_hunt/menu/smooth_orbit_cam.h"

namespace hub {

// The strings are what the animation events must carry: renaming a method leaves the binding
// intact, while changing a string breaks it.
void PlayerArmatureForMenu::Awake() {
    // Animation events reach the handlers that the object's components register by name.
    RegisterMessage("BlockZoomForCam", [this] { BlockZoomForCam(); });
    RegisterMessage("UnBlockZoomForCam", [this] { UnBlockZoomForCam(); });
    RegisterMessage("StepSound", [this] { StepSound(); });
    RegisterMessage("AnimationRunToStoreEnd", [this] { AnimationRunToStoreEnd(); });
    RegisterMessage("AnimationRunFROMStoreEnd", [this] { AnimationRunFROMStoreEnd(); });
}

void PlayerArmatureForMenu::BlockZoomForCam() {
    if (SmoothOrbitCam* cam = _cameraScript.get()) cam->BlockZoom();
}

void PlayerArmatureForMenu::UnBlockZoomForCam() {
    if (SmoothOrbitCam* cam = _cameraScript.get()) cam->UnBlockZoom();
}

void PlayerArmatureForMenu::StepSound() {
    if (MenuScript* menu = _menuScript.get()) menu->PlayStepSound();
}

void PlayerArmatureForMenu::AnimationRunToStoreEnd() {
    if (ShopButton* shop = _shopButton.get()) shop->AnableStoreButtons();
}

void PlayerArmatureForMenu::AnimationRunFROMStoreEnd() {
    if (ShopButton* shop = _shopButton.get()) shop->AnableMenuButtons();
}

}  // namespace hub
