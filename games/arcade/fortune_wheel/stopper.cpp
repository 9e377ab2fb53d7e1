/*
 * Follows the pins that pass the pointer: entering one starts the animation and shows that slice's
 * prize in the header, leaving it ends the animation.
 */
#include "games/arcade/fortune_wheel/stopper.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "games/arcade/fortune_wheel/game_controller.h"
#include "games/arcade/fortune_wheel/piece_object.h"

namespace FortuneWheel {

using namespace engine;

void Stopper::Start() {
    anim = GetComponent<Animator>();
}

void Stopper::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(kPinTag)) return;
    if (anim) anim->SetBool("isPlay", true);
    // The pin is a child of the slice, so the PieceObject is looked up on its parent; a pin
    // without one still animates.
    Transform* parent = other.transform().parent();
    PieceObject* piece = parent ? parent->gameObject().GetComponent<PieceObject>() : nullptr;
    GameController* game = GameController::ins.get();
    // The index is checked here because SetValues stores it before testing its range.
    if (!piece || !game || piece->index < 0 ||
        piece->index >= static_cast<int>(game->PiecesOfWheel.size()))
        return;
    const GameController::PieceFeatures& shown =
        game->PiecesOfWheel[static_cast<std::size_t>(piece->index)];
    if (game->rewardImageHeader) game->rewardImageHeader->sprite = shown.rewardIcon;
    if (game->rewardTextHeader) game->rewardTextHeader->text = std::to_string(shown.rewardAmount);
}

void Stopper::OnTriggerExit2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(kPinTag)) return;
    if (anim) anim->SetBool("isPlay", false);
}

}  // namespace FortuneWheel
