#pragma once

#include <vector>

#include "engine/engine.h"
#include "games/box_sort/board/board_rules.h"

namespace box_sort {

class Box;
class GamePlayController;

/// Builds the board when the puzzle scene starts: picks the builder from the stored level
/// (fixed levels 0..29, dealt sizes 30..49, the generated 11-box board from 50 on), fills the
/// rules object's dimensions, spawns the boxes through the pool in one or two rows across the
/// screen and hands each its colours. Level data is checked first: a level that breaks a rule,
/// or missing level assets, logs an error naming the level and the rule and builds the generated
/// board instead. Also adds the extra empty box and lays the board out again for it.
class DataController : public engine::Component {
public:
    std::vector<ColourStack> listCols;
    /// The box template (kept alive by the scene's templates).
    const engine::Prefab* boxPrefab = nullptr;
    engine::Ref<engine::GameObject> testCubesHolder;
    float cubeSize = 0.35f;
    std::vector<int> randomList;
    engine::Ref<GamePlayController> gpc;

    /// Builds the level; takes the rules object from `GameController::Ins` itself.
    void LoadMap();
    void GenarateDataMap();
    void GenarateRandomDataMap();
    void GenarateRandomMap();
    /// One empty box more, then every box moved to its place on the re-laid board (figures
    /// still moving are brought to the end of their motions first).
    void AddOneBox();

protected:
    void Start() override;

private:
    void TakeRules();
    void setUpRandomList();
    bool availableRandomList() const;
    void SetBackground(int totalBox);
    /// Spawns box `i` of the board at its place and adds it to the graphic controller's list.
    void PlaceBox(int i);
    void FillDealtBoxes();
    engine::Vector3 RowAnchor(Row row) const;
};

}  // namespace box_sort
