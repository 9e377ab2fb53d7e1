#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"

namespace engine {

/// Lays out the active children of its object that have a `RectTransform` as a grid of equal
/// cells in child order: `constraintCount` cells a row from the top-left corner of its own
/// rectangle, rows going down, `spacing` between cells and `padding` (left, top) before the first.
/// Each laid-out child is anchored and pivoted at the top-left and takes `cellSize`; its
/// `localPosition` offset still applies on top. The layout runs in every `LateUpdate` (so cells
/// that come, go, activate or hide are placed in the frame they do) and on `Layout()`. Inactive
/// children keep their place and take no cell. Main thread only.
class GridLayoutGroup : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Vector2 padding;
    /// Cells a row; below 1 counts as 1.
    int constraintCount = 1;

    /// Places the children now.
    void Layout();

protected:
    void LateUpdate() override { Layout(); }
};

}  // namespace engine
