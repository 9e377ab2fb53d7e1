// The pet game's process-wide values, reset by the test environment.

#include "games/pet/avatar/ui_button.h"
#include "games/pet/outfit/clothes_item.h"
#include "games/pet/sound/sound_controller.h"
#include "support/test_environment.h"

namespace {

const testsupport::AlsoReset petInstances{[] {
    pet::Managers::SoundController::Instance.Reset();
    pet::UIButton::_canStartNewAnimation = true;
    pet::ClothesItem::Instance.Reset();
}};

}  // namespace
