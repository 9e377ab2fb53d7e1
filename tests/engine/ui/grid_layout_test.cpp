#include <string>
#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class GridLayout : public UiTest {
protected:
    GridLayoutGroup* grid = nullptr;
    std::vector<GameObject*> cells;

    void SetUp() override {
        Canvas* canvas = MakeCanvas("Canvas");
        GameObject* panel = MakeRect("Panel", canvas, 100, 100, 400, 300);
        grid = panel->AddComponentWith<GridLayoutGroup>([](GridLayoutGroup& g) {
            g.cellSize = {100, 50};
            g.spacing = {10, 5};
            g.padding = {5, 5};
            g.constraintCount = 3;
        });
        for (int i = 0; i < 5; ++i)
            cells.push_back(MakeRect("c" + std::to_string(i), panel, 0, 0, 1, 1));
    }
    // The cell of column `column` and row `row` on screen: from the panel's top-left corner
    // (100, 400) past the padding.
    static Rect At(int column, int row) {
        return {105 + 110.0f * static_cast<float>(column),
                395 - 50 - 55.0f * static_cast<float>(row), 100, 50};
    }
};

TEST_F(GridLayout, ActiveChildrenFillTheRowsInChildOrderFrameByFrame) {
    cells[1]->SetActive(false);
    world.Step(0.02);
    ExpectRect(UiLayout::ScreenRect(*cells[0]), At(0, 0));
    ExpectRect(UiLayout::ScreenRect(*cells[2]), At(1, 0));
    ExpectRect(UiLayout::ScreenRect(*cells[3]), At(2, 0));
    ExpectRect(UiLayout::ScreenRect(*cells[4]), At(0, 1));

    // A child that shows takes its cell again and the later ones move on.
    cells[1]->SetActive(true);
    world.Step(0.02);
    ExpectRect(UiLayout::ScreenRect(*cells[1]), At(1, 0));
    ExpectRect(UiLayout::ScreenRect(*cells[3]), At(0, 1));
    ExpectRect(UiLayout::ScreenRect(*cells[4]), At(1, 1));

    // A child that comes is placed in the frame it came; one that goes leaves its cell.
    GameObject* added = MakeRect("added", &grid->gameObject(), 0, 0, 1, 1);
    world.DestroyImmediate(cells[0]);
    world.Step(0.02);
    ExpectRect(UiLayout::ScreenRect(*cells[1]), At(0, 0));
    ExpectRect(UiLayout::ScreenRect(*added), At(1, 1));
}

TEST_F(GridLayout, AColumnCountBelowOnePutsOneCellARow) {
    grid->constraintCount = 0;
    grid->Layout();
    for (int i = 0; i < 5; ++i) ExpectRect(UiLayout::ScreenRect(*cells[i]), At(0, i));
}

}  // namespace
}  // namespace uitest
