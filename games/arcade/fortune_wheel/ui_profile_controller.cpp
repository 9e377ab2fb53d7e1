/*
 * Matches the wheel's slices to the row of totals when the scene starts. Each slice that pays a
 * category switches on the totals of that category, and a slice that pays nothing hides the entry
 * at its own index. The slices come from `GameController::ins`; without a controller the row stays
 * as it was built.
 */
#include "games/arcade/fortune_wheel/ui_profile_controller.h"

#include "engine/object/game_object.h"
#include "games/arcade/fortune_wheel/game_controller.h"

namespace FortuneWheel {

using namespace engine;

namespace {

// The same category by name in the totals' own numbering.
UIProfileController::RewardEnum ByName(GameController::RewardEnum c) {
    using W = GameController::RewardEnum;
    using U = UIProfileController::RewardEnum;
    // Mapped by name because a cast of the number would swap two categories: here Energy is 2 and
    // Life is 3.
    switch (c) {
        case W::Gold:
            return U::Gold;
        case W::Life:
            return U::Life;
        case W::Energy:
            return U::Energy;
        case W::Gem1:
            return U::Gem1;
        case W::Gem2:
            return U::Gem2;
        case W::Gem3:
            return U::Gem3;
        case W::Gem4:
            return U::Gem4;
        case W::Money:
            return U::Money;
        case W::None:
            break;
    }
    return U::None;
}

}  // namespace

void UIProfileController::Start() {
    GameController* game = GameController::ins.get();
    if (!game) return;
    for (std::size_t i = 0; i < game->PiecesOfWheel.size(); ++i) {
        const GameController::RewardEnum category = game->PiecesOfWheel[i].rewardCategory;
        // Slices are handled in order, so a later paying slice can show an entry again that was
        // hidden here.
        if (category == GameController::RewardEnum::None) {
            // The entry at the slice's own position; a slice past the list hides nothing.
            if (i < UIProfileElements.size() && UIProfileElements[i].UIElement)
                UIProfileElements[i].UIElement->SetActive(false);
            continue;
        }
        for (const Element& e : UIProfileElements)
            if (e.rewardType == ByName(category) && e.UIElement) e.UIElement->SetActive(true);
    }
}

}  // namespace FortuneWheel
