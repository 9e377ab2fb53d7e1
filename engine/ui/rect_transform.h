#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"
#include "engine/ui/rect.h"

namespace engine {

/// The rectangle of a user-interface object relative to its parent's rectangle: anchors (as
/// fractions of the parent), a pivot, and the position and size relative to the anchors. The
/// corner offsets are derived: `offsetMin` is the lower-left corner relative to the lower-left
/// anchor, `offsetMax` the upper-right corner relative to the upper-right anchor.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    Vector2 offsetMin() const {
        return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
    }
    Vector2 offsetMax() const {
        return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    /// Moves the lower-left corner; the upper-right corner stays.
    void SetOffsetMin(Vector2 value) {
        Vector2 d = value - offsetMin();
        sizeDelta -= d;
        anchoredPosition += Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
    }
    /// Moves the upper-right corner; the lower-left corner stays.
    void SetOffsetMax(Vector2 value) {
        Vector2 d = value - offsetMax();
        sizeDelta += d;
        anchoredPosition += Vector2{d.x * pivot.x, d.y * pivot.y};
    }
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {};
        sizeDelta = {};
    }

    /// The rectangle on screen in pixels (origin lower-left, y up), computed on each call from
    /// the parent chain up to the root canvas: anchors, pivot, `anchoredPosition` and `sizeDelta`
    /// in canvas units times the canvas scale factor, and `localScale` about the pivot. The
    /// transform's `localPosition` (x, y) moves the rectangle further, in the parent's units like
    /// `anchoredPosition` (so a panel put 9999 to the right leaves the screen, and one put back
    /// at its local origin shows where its anchors place it). A root canvas covers the whole
    /// screen.
    Rect GetScreenRect() const;
    /// This rectangle in its own units relative to the pivot, before its own `localScale` (a root
    /// canvas: the screen size divided by the scale factor).
    Rect rect() const;
};

}  // namespace engine
