/*
 * Places active children with a RectTransform into grid cells, filling each row before the next.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GridLayoutGroup::Layout() {
    const int columns = std::max(1, constraintCount);
    int at = 0;
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf()) continue;
        auto* rect = go.GetComponent<RectTransform>();
        // A skipped child leaves `at` alone, so no gap appears.
        if (!rect) continue;
        const int column = at % columns;
        const int row = at / columns;
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->sizeDelta = cellSize;
        // With 3 columns, `at` 4 is column 1, row 1; y is negated because rows go down.
        rect->anchoredPosition = {
            padding.x + static_cast<float>(column) * (cellSize.x + spacing.x),
            -(padding.y + static_cast<float>(row) * (cellSize.y + spacing.y))};
        ++at;
    }
}

}  // namespace engine
