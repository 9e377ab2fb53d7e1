/*
 * Fills one slice from the wheel's settings and, in return, writes the icon of its category back
 * into those settings, where the header and the popup read it.
 */
#include "games/arcade/fortune_wheel/piece_object.h"

namespace FortuneWheel {

using namespace engine;

// A name without a space is returned whole; one that ends in a space gives an empty mark.
std::string PieceObject::MarkOf(const std::string& icon) {
    const auto space = icon.rfind(' ');
    return space == std::string::npos ? icon : icon.substr(space + 1);
}

void PieceObject::SetValues(int pieceNo) {
    index = pieceNo;
    GameController* game = GameController::ins.get();
    if (!game || pieceNo < 0 || pieceNo >= static_cast<int>(game->PiecesOfWheel.size())) return;
    GameController::PieceFeatures& piece = game->PiecesOfWheel[static_cast<std::size_t>(pieceNo)];
    // A slice beyond the end of CustomBackgrounds falls back to its own sprite and colour.
    if (game->useCustomBackgrounds && pieceNo < static_cast<int>(game->CustomBackgrounds.size())) {
        if (backgroundImage) backgroundImage->color = Color::white();
        backgroundSprite = game->CustomBackgrounds[static_cast<std::size_t>(pieceNo)];
    } else {
        if (backgroundImage) backgroundImage->color = piece.backgroundColor;
        backgroundSprite = piece.backgroundSprite;
    }
    rewardCategory = piece.rewardCategory;
    if (rewardAmount) rewardAmount->text = std::to_string(piece.rewardAmount);
    // The loop does not stop at a match, so the last entry for a category wins.
    for (const GameController::CategoryIcons& icon : game->categoryIcons)
        if (icon.category == piece.rewardCategory) {
            iconSprite = icon.rewardIcon;
            piece.rewardIcon = icon.rewardIcon;
        }
    if (rewardIcon) rewardIcon->text = MarkOf(iconSprite);
}

}  // namespace FortuneWheel
