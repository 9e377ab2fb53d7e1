#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/render/shape_renderer.h"
#include "games/arcade/fortune_wheel/game_controller.h"

namespace FortuneWheel {

/// One slice of the wheel, as the wheel builds it: its background, its icon (a circle with the
/// category's mark) and its amount.
class PieceObject : public engine::Component {
public:
    engine::Ref<engine::ShapeRenderer> backgroundImage;
    engine::Ref<engine::ShapeRenderer> rewardIcon;
    engine::Ref<engine::ShapeRenderer> rewardAmount;
    GameController::RewardEnum rewardCategory = GameController::RewardEnum::None;
    int index = 0;
    /// The names of the background and icon pictures this slice shows.
    std::string backgroundSprite;
    std::string iconSprite;

    /// Takes slice `pieceNo` of the scene's wheel.
    void SetValues(int pieceNo);

    /// The mark an icon name carries after its last space ("circle G" shows "G").
    static std::string MarkOf(const std::string& icon);
};

}  // namespace FortuneWheel
