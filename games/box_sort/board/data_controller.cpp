/*
 * Turns the stored level into boxes standing in rows across the screen. LoadMap checks the level's
 * data, then one of three builders writes the board's dimensions into the shared rules object and
 * fills listCols with the colours per box. PlaceBox reads those dimensions back for every box it
 * spawns, so they have to be written first. The boxes collect in the graphic controller's Boxes
 * list, which is filled before that controller is handed listCols. AddOneBox later extends the
 * same list and moves the whole board.
 */
#include "games/box_sort/board/data_controller.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/pool/object_pool.h"
#include "engine/tween/tween.h"
#include "games/box_sort/board/box.h"
#include "games/box_sort/board/game_play_controller.h"
#include "games/box_sort/board/imposter.h"
#include "games/box_sort/progress/game_controller.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/screens/graphic_controller.h"
#include "games/box_sort/template/game_helper.h"

namespace box_sort {

using game_template::GameHelper;

void DataController::Start() {
    TakeRules();
}

// Leaves `gpc` as it was when there is no controller or the controller has no rules object, so a
// reference set earlier survives.
void DataController::TakeRules() {
    if (GameController* controller = GameController::Ins.get())
        if (controller->gamePlayController) gpc = controller->gamePlayController;
}

void DataController::LoadMap() {
    // Taken again here so that loading does not depend on Start having run first.
    TakeRules();
    GamePlayController* rules = gpc.get();
    if (!rules) {
        engine::Log::Error("The board cannot be built: the scene has no rules object", this);
        return;
    }
    if (GameController* controller = GameController::Ins.get()) {
        // Outside the tutorial level the hand is removed together with its parent object, or alone
        // when it has no parent.
        if (controller->isTutorialLevel) {
            controller->SetupTutorial();
        } else if (engine::GameObject* hand = controller->tutorialHand.get()) {
            engine::Transform* parent = hand->transform().parent();
            engine::Destroy(parent ? &parent->gameObject() : hand);
        }
    }

    GameManager* manager = GameManager::Instance();
    const int level = manager->currentLevel;
    // Stays empty when the data passes and otherwise holds the reason for the log. The check comes
    // before any builder because the builders index the level tables without testing the range
    // themselves.
    std::optional<std::string> broken;
    switch (SourceOf(level)) {
        case LevelSource::Fixed:
            broken = manager->firstLevels
                         ? CheckFixedLevel(*manager->firstLevels, level, rules->maxValueCols,
                                           rules->maxBoxPerRow)
                         : std::optional<std::string>("no fixed level assets");
            break;
        case LevelSource::Dealt:
            broken = manager->randomLevels
                         ? CheckDealtLevel(*manager->randomLevels, level, rules->maxValueCols,
                                           rules->maxBoxPerRow)
                         : std::optional<std::string>("no dealt level assets");
            break;
        // The generated board sets its own dimensions and reads no level assets, so there is
        // nothing to check.
        case LevelSource::Generated:
            break;
    }
    // Returns after the fallback, as the switch below would run the very builder whose data just
    // failed. The stored level is not changed, so winning the replacement board still advances
    // from it.
    if (broken) {
        engine::Log::Error(
            fmt::format("Level {} cannot be built ({}); the generated board is built instead",
                        level, *broken),
            this);
        GenarateRandomMap();
        return;
    }
    switch (SourceOf(level)) {
        case LevelSource::Fixed:
            GenarateDataMap();
            break;
        case LevelSource::Dealt:
            GenarateRandomDataMap();
            break;
        case LevelSource::Generated:
            GenarateRandomMap();
            break;
    }
}

void DataController::GenarateDataMap() {
    GamePlayController* rules = gpc.get();
    GameManager* manager = GameManager::Instance();
    if (!rules || !manager->firstLevels) return;
    const int level = manager->currentLevel;
    const auto& d = manager->firstLevels->firstLevelsDatas[static_cast<std::size_t>(level)];
    // The win test compares the number of done boxes with maxCols, so level 0 is won by a single
    // done box whatever its data holds.
    rules->maxCols = level == 0 ? 1 : d.fillBox;
    SetBackground(d.totalBox);
    if (GraphicController* graphics = rules->GraphicController.get()) graphics->Boxes.clear();
    rules->numberCols = d.totalBox;
    // Rounds up to whole rows: with six boxes per row, 6 boxes give 5 / 6 + 1 = 1 row and 7 boxes
    // give 6 / 6 + 1 = 2. Without the subtraction a row that is exactly full would open another.
    rules->numberRows = (d.totalBox - 1) / rules->maxBoxPerRow + 1;
    rules->numberColors = d.fillBox;
    listCols = FixedStacks(d);
    // The list was cleared above, so box i is appended at index i and stays in step with entry i
    // of listCols.
    for (int i = 0; i < rules->numberCols; ++i) PlaceBox(i);
    if (GraphicController* graphics = rules->GraphicController.get()) graphics->SetUp(listCols);
}

void DataController::GenarateRandomDataMap() {
    GamePlayController* rules = gpc.get();
    GameManager* manager = GameManager::Instance();
    if (!rules || !manager->randomLevels) return;
    // Dealt levels start at 30 while their table starts at 0: level 30 reads entry 0 and level 49
    // reads entry 19.
    const auto& d = manager->randomLevels
                        ->randomlevelsDatas[static_cast<std::size_t>(manager->currentLevel - 30)];
    rules->maxCols = d.fillBox;
    rules->numberCols = d.totalBox;
    rules->numberColors = d.numberColors;
    FillDealtBoxes();
}

// Overwrites every dimension, including the row length and box height, so it works after any
// failed level check. Eleven boxes at six per row make (11 - 1) / 6 + 1 = 2 rows, and the level is
// won with nine done boxes.
void DataController::GenarateRandomMap() {
    GamePlayController* rules = gpc.get();
    if (!rules) return;
    rules->maxBoxPerRow = 6;
    rules->maxValueCols = 4;
    rules->numberCols = 11;
    rules->maxCols = 9;
    rules->numberColors = 9;
    FillDealtBoxes();
}

// Shared end of the dealt and generated builders. It does not test the rules object, so callers
// must have done so and must have set the dimensions: both the deal and the layout are computed
// from them.
void DataController::FillDealtBoxes() {
    GamePlayController* rules = gpc.get();
    setUpRandomList();
    SetBackground(rules->numberCols);
    if (GraphicController* graphics = rules->GraphicController.get()) graphics->Boxes.clear();
    rules->numberRows = (rules->numberCols - 1) / rules->maxBoxPerRow + 1;
    listCols = DealtStacks(randomList, rules->maxCols, rules->numberCols, rules->maxValueCols);
    for (int i = 0; i < rules->numberCols; ++i) PlaceBox(i);
    if (GraphicController* graphics = rules->GraphicController.get()) graphics->SetUp(listCols);
}

void DataController::setUpRandomList() {
    const GamePlayController* rules = gpc.get();
    randomList = DealColours(rules->maxCols, rules->numberColors, rules->maxValueCols,
                             [](int min, int max) { return engine::Random::Range(min, max); });
}

bool DataController::availableRandomList() const {
    const GamePlayController* rules = gpc.get();
    return rules && AvailableRandomList(randomList, rules->maxValueCols);
}

// Background 1 starts at seven boxes, which is also where a board with six per row needs its
// second row.
void DataController::SetBackground(int totalBox) {
    if (GamePlayController* rules = gpc.get())
        if (GraphicController* graphics = rules->GraphicController.get())
            graphics->ShowBackground(totalBox > 6 ? 1 : 0);
}

// Falls back to the origin when the graphic controller or the anchor is not set, so boxes are
// still placed, at height 0.
engine::Vector3 DataController::RowAnchor(Row row) const {
    const GraphicController* graphics = gpc ? gpc->GraphicController.get() : nullptr;
    if (!graphics) return {};
    const engine::Ref<engine::GameObject>& anchor =
        row == Row::Single ? graphics->posRow1
                           : (row == Row::Upper ? graphics->posRow1_2 : graphics->posRow2_2);
    return anchor ? anchor->transform().position() : engine::Vector3{};
}

// Needs numberCols and numberRows to be final, since the column width depends on the whole board
// and not just on box i. Without a template it adds nothing to the list.
void DataController::PlaceBox(int i) {
    GamePlayController* rules = gpc.get();
    if (!rules || !boxPrefab) return;
    const int n = rules->numberCols;
    const int k = BoxesPerRow(n, rules->numberRows);
    const engine::Vector3 left = GameHelper::bottomLeft();
    const engine::Vector3 right = GameHelper::topRight();
    const float w = ColumnWidth(left.x, right.x, k);
    const engine::Vector3 anchor = RowAnchor(BuiltRow(i, n, k));
    // The row anchor gives only the height; x comes from the column and z lies one unit past the
    // screen corner's z.
    const engine::Vector3 position{ColumnX(i, k, left.x, w), anchor.y, left.z + 1};

    engine::GameObject* go =
        engine::ObjectPool::Spawn(*boxPrefab, position, engine::Quaternion::identity());
    go->SetName(fmt::format("Box{}", i));
    go->transform().localScale = {cubeSize, cubeSize, 1};
    if (testCubesHolder) go->transform().SetParent(&testCubesHolder->transform(), true);
    Box* box = go->GetComponent<Box>();
    if (GraphicController* graphics = rules->GraphicController.get())
        graphics->Boxes.emplace_back(box);
}

// Does nothing, and leaves numberCols alone, when the rules, the graphic controller or the
// template is missing.
void DataController::AddOneBox() {
    GamePlayController* rules = gpc.get();
    GraphicController* graphics = rules ? rules->GraphicController.get() : nullptr;
    if (!rules || !graphics || !boxPrefab) return;

    // Figures on their way would otherwise land where their box used to stand.
    for (const engine::Ref<Box>& box : graphics->Boxes)
        if (box)
            for (const engine::Ref<Imposter>& figure : box->Imposters())
                if (figure) engine::Tween::KillAll(figure->gameObject(), true);

    // Raised before the layout is computed, so the row split and column width already count the
    // new box.
    rules->numberCols += 1;
    const int n = rules->numberCols;
    const int k = BoxesPerRow(n, rules->numberRows);
    const engine::Vector3 left = GameHelper::bottomLeft();
    const engine::Vector3 right = GameHelper::topRight();
    const float w = ColumnWidth(left.x, right.x, k);

    // Spawned without a position, because the loop below places it along with the others once it
    // is in the list.
    engine::GameObject* go = engine::ObjectPool::Spawn(*boxPrefab);
    go->SetName(fmt::format("Box{}", graphics->Boxes.size()));
    go->transform().localScale = {cubeSize, cubeSize, 1};
    if (testCubesHolder) go->transform().SetParent(&testCubesHolder->transform(), true);
    Box* extra = go->GetComponent<Box>();
    extra->SetUp({});
    graphics->Boxes.emplace_back(extra);

    for (int i = 0; i < static_cast<int>(graphics->Boxes.size()); ++i) {
        Box* box = graphics->Boxes[static_cast<std::size_t>(i)].get();
        if (!box) continue;
        // Rows come from ReLaidRow here, not from BuiltRow as in PlaceBox, so a box may change
        // rows when the board is laid out again.
        const engine::Vector3 anchor = RowAnchor(ReLaidRow(i, n));
        box->transform().SetPosition({ColumnX(i, k, left.x, w), anchor.y, left.z + 1});
        // Each figure stores its lift point as a position, which does not follow the box. Without
        // this refresh the next lift would head for the spot above the box's old place.
        const engine::Vector3 top =
            box->TopBox() ? box->TopBox()->position() : box->transform().position();
        for (const engine::Ref<Imposter>& figure : box->Imposters())
            if (figure) figure->toptarget = top;
    }
}

}  // namespace box_sort
