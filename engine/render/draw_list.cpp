/*
 * Works out the screen box that encloses a draw item, and looks items up by name with a linear
 * search in drawing order.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect DrawItem::Bounds() const {
    if (shape == DrawShape::Polygon && !points.empty()) {
        Vector2 lo = points.front(), hi = points.front();
        for (Vector2 p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Half the outline lies outside a polygon's edge, so the box grows by that half.
        float pad = outlineWidth * 0.5f;
        return Rect::MinMax(lo - Vector2{pad, pad}, hi + Vector2{pad, pad});
    }
    float a = rotation * Mathf::Deg2Rad;
    float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    // Half extents of the box around the turned rectangle: a 4 by 2 item at 90 degrees gives (1,
    // 2).
    Vector2 half{0.5f * (size.x * c + size.y * s), 0.5f * (size.x * s + size.y * c)};
    return Rect::MinMax(center - half, center + half);
}

const DrawItem* DrawList::Find(std::string_view name) const {
    for (const DrawItem& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

const DrawItem* DrawList::Find(std::string_view name, DrawShape shape) const {
    for (const DrawItem& item : items)
        if (item.name == name && item.shape == shape) return &item;
    return nullptr;
}

}  // namespace engine
