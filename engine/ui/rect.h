#pragma once

#include <algorithm>

#include "engine/base/math.h"

namespace engine {

/// An axis-aligned rectangle: lower-left corner `x`, `y` and a size. On screen the units are
/// pixels with the origin at the lower-left corner and y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    /// Orders the corners, so a mirrored rectangle still has a positive size.
    static Rect MinMax(Vector2 a, Vector2 b) {
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    /// Edges count as inside.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

}  // namespace engine
