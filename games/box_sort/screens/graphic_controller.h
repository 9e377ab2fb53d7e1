#pragma once

#include <array>
#include <vector>

#include "engine/engine.h"
#include "engine/render/shape_renderer.h"
#include "games/box_sort/board/board_rules.h"

namespace box_sort {

class Box;

/// The board's boxes in build order, the background, the row anchors, and the figures' idle
/// play: every 5 s each figure has one chance in ten to play "Idle".
class GraphicController : public engine::Component {
public:
    std::vector<engine::Ref<Box>> Boxes;
    engine::Ref<engine::ShapeRenderer> background;
    /// Entry 0 for a one-row board, entry 1 for two rows.
    std::array<engine::Color, 2> backgroundList = {engine::Color::white(), engine::Color::white()};
    engine::Ref<engine::GameObject> posRow1;
    engine::Ref<engine::GameObject> posRow1_2;
    engine::Ref<engine::GameObject> posRow2_2;
    float timeResetAnimation = 5;

    /// Box i takes stack i.
    void SetUp(const std::vector<ColourStack>& listCols);
    void RandomAnimation();
    /// Every selection effect hidden, every wrong effect stopped, every figure "Fall".
    void SetDefaultAnimation();
    void AddBox(Box& box);
    void Set1RowBackground() { ShowBackground(0); }
    void Set2RowBackground() { ShowBackground(1); }
    void ShowBackground(int entry);

protected:
    void Update() override;
};

}  // namespace box_sort
