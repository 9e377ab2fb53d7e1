/*
 * Draws polygons with scan lines and the other shapes with distance functions, always straight
 * into the target's bytes. DrawShape turns each pixel centre into the item's own axes, takes a
 * coverage from the signed distance, scales it by Mask and blends it through Paint. Rectangles
 * that line up with the pixel grid go to FillRect when they have no rounding, outline or radial
 * fill. DrawPolygon collects the coverage of one row at a time before blending it. Nothing is kept
 * between calls. Item coordinates count up from the bottom while rows are stored from the top, so
 * each path flips y with the target's height.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/raster.h"

namespace rendertest {

/// The slow and plain way to draw one shape item (no text): every pixel of the item's box works
/// out its coverage from the shape's distance function (or, for an upright plain rectangle, the
/// share of the pixel it covers), radial fills take 16 samples with an angle each, and colours
/// blend in floating point. The fast rasteriser must give the same pixels, give or take the
/// rounding of a blend.
class ReferenceRaster {
public:
    // The item is blended over what the target already holds; nothing is cleared or resized here.
    // A text item leaves the target unchanged.
    static void Draw(const engine::DrawItem& item, engine::PixelBuffer& target) {
        if (item.shape == engine::DrawShape::Polygon)
            DrawPolygon(item, target);
        else if (item.shape != engine::DrawShape::Text)
            DrawShape(item, target);
    }

private:
    using Vector2 = engine::Vector2;

    // Colour channels are held as 0 to 255 and alpha as 0 to 1. Clamping first keeps later
    // conversions to bytes in range.
    struct Paint {
        float r, g, b, a;
        explicit Paint(const engine::Color& c)
            : r(Clamp01(c.r) * 255),
              g(Clamp01(c.g) * 255),
              b(Clamp01(c.b) * 255),
              a(Clamp01(c.a)) {}

        void Blend(std::uint8_t* p, float coverage) const {
            float sa = a * coverage;
            // A share too small to round to one step of alpha is dropped. This also keeps the
            // division below from meeting zero when the target pixel is fully transparent.
            if (sa * 255 < 0.5f) return;
            // A share that rounds to full alpha writes the colour itself, whatever lies beneath.
            if (sa * 255 >= 254.5f) {
                p[0] = static_cast<std::uint8_t>(r + 0.5f);
                p[1] = static_cast<std::uint8_t>(g + 0.5f);
                p[2] = static_cast<std::uint8_t>(b + 0.5f);
                p[3] = 255;
                return;
            }
            float da = p[3] / 255.0f;
            float keep = da * (1 - sa);
            float oa = sa + keep;
            // The target stores colours not multiplied by alpha, so the weighted sum is divided by
            // the resulting alpha. Half red over opaque blue has sa 0.5, keep 0.5 and oa 1, giving
            // a red of 127.5 + 0.5 = 128. The old alpha is read into da before p[3] is
            // overwritten.
            p[0] = static_cast<std::uint8_t>((r * sa + p[0] * keep) / oa + 0.5f);
            p[1] = static_cast<std::uint8_t>((g * sa + p[1] * keep) / oa + 0.5f);
            p[2] = static_cast<std::uint8_t>((b * sa + p[2] * keep) / oa + 0.5f);
            p[3] = static_cast<std::uint8_t>(oa * 255 + 0.5f);
        }
    };

    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    // Gives the length two intervals share, or 0 when they are apart.
    static float Overlap(float a0, float a1, float b0, float b1) {
        return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
    }
    static float Normalize(float d) {
        // fmod keeps the sign of its input, so -45 stays -45 and becomes 315 below. An angle just
        // under a full turn stays near 360, which is why DrawShape checks for both 0 and 360.
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    }
    static bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

    static std::uint8_t* Pixel(engine::PixelBuffer& target, int x, int row) {
        // The cast comes first so the product is not worked out in int. There is no bounds check:
        // callers keep x and row inside the target.
        return target.data() + (static_cast<std::size_t>(row) * target.width() + x) * 4;
    }

    // Which part of the local rectangle a fill keeps, with an angle per radial sample.
    static float Mask(const engine::DrawFill& fill, float hw, float hh, float u, float v) {
        float amount = Clamp01(fill.amount);
        switch (fill.kind) {
            case engine::FillKind::None:
                return 1;
            case engine::FillKind::Horizontal: {
                float w = 2 * hw * amount;
                // Origin 1 anchors the fill at the far side. With hw 50 and an amount of 0.25, w
                // is 25 and the kept span runs from 25 to 50.
                float x0 = fill.origin == 1 ? hw - w : -hw;
                // A window one pixel wide around u gives a partial value where the fill ends
                // inside a pixel.
                return Overlap(u - 0.5f, u + 0.5f, x0, x0 + w);
            }
            case engine::FillKind::Vertical: {
                float h = 2 * hh * amount;
                float y0 = fill.origin == 1 ? hh - h : -hh;
                return Overlap(v - 0.5f, v + 0.5f, y0, y0 + h);
            }
            default:
                break;
        }
        Vector2 pivot;
        float start = 0, sweep = 360;
        // Keeps an out-of-range origin from indexing past the four-entry tables below.
        int o = std::clamp(fill.origin, 0, 3);
        if (fill.kind == engine::FillKind::Radial90) {
            const Vector2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
            // The angle from each corner towards the inside of the box, halfway through its
            // quarter turn; the corners run clockwise from the lower left.
            const float inward[] = {45, -45, -135, 135};
            pivot = {corners[o].x * hw, corners[o].y * hh};
            // The sweep starts 45 degrees before the inward angle, as seen in its own direction.
            // From the lower-left corner a clockwise fill goes from 90 down to 0, a
            // counter-clockwise one from 0 up to 90.
            start = fill.clockwise ? inward[o] + 45 : inward[o] - 45;
            sweep = 90;
        } else if (fill.kind == engine::FillKind::Radial180) {
            const Vector2 edges[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
            // Inward angles for the bottom, left, top and right edges. This order differs from the
            // full turn's table below, so the two cannot be shared.
            const float inward[] = {90, 0, -90, 180};
            pivot = {edges[o].x * hw, edges[o].y * hh};
            start = fill.clockwise ? inward[o] + 90 : inward[o] - 90;
            sweep = 180;
        } else {
            const float starts[] = {-90, 0, 90, 180};
            start = starts[o];
        }
        int inside = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                // The samples form a 4 x 4 grid, 0.375 either side of the pixel's centre, measured
                // from the pivot.
                float du = u + (i - 1.5f) * 0.25f - pivot.x, dv = v + (j - 1.5f) * 0.25f - pivot.y;
                // The pivot itself has no angle, so it counts as filled as soon as there is any
                // fill.
                if (du == 0 && dv == 0) {
                    inside += amount > 0;
                    continue;
                }
                float a = std::atan2(dv, du) * 180.0f / 3.14159265358979f;
                // How far the sweep has to travel to reach the sample, from 0 to 360. With a
                // clockwise start at 90, a sample at 0 degrees is 90 along, while one at 135 gives
                // -45, which wraps to 315.
                float s = Normalize(fill.clockwise ? start - a : a - start);
                inside += s <= amount * sweep;
            }
        return inside / 16.0f;
    }

    // Signed distance to a rounded box: negative inside, zero on the edge. The radius is capped at
    // half the shorter side. For half-sizes 50 and 20 with radius 20, the point (48, 18) gives qx
    // and qy of 18, a length of 25.46, and so 5.46 outside.
    static float BoxDistance(float u, float v, float hw, float hh, float r) {
        r = std::clamp(r, 0.0f, std::min(hw, hh));
        float qx = std::fabs(u) - hw + r, qy = std::fabs(v) - hh + r;
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    }

    // An estimate for true ellipses, exact for circles. With half-axes 50 and 25, the point (55,
    // 0) gives k0 = 1.1 and k1 = 0.022, so 1.1 * 0.1 / 0.022 = 5.
    static float EllipseDistance(float u, float v, float hw, float hh) {
        if (std::fabs(hw - hh) < 1e-3f) return std::sqrt(u * u + v * v) - hw;
        float k0 = std::sqrt((u / hw) * (u / hw) + (v / hh) * (v / hh));
        float k1 = std::sqrt((u / (hw * hw)) * (u / (hw * hw)) + (v / (hh * hh)) * (v / (hh * hh)));
        // At the centre k1 is zero and the division would fail; the nearest edge is the shorter
        // half-axis away.
        if (k1 <= 0) return -std::min(hw, hh);
        return k0 * (k0 - 1) / k1;
    }

    static void FillRect(engine::Rect r, const Paint& paint, engine::PixelBuffer& target) {
        const float h = static_cast<float>(target.height());
        for (int row = 0; row < target.height(); ++row) {
            // Turns the rectangle's y span into rows counted from the top: in a target 100 high, y
            // 0 to 10 becomes rows 90 to 100. Since the sides follow the grid, the product of the
            // two overlaps is the exact area covered.
            float cy = Overlap(static_cast<float>(row), row + 1.0f, h - r.yMax(), h - r.y);
            if (cy <= 0) continue;
            for (int x = 0; x < target.width(); ++x) {
                float cx = Overlap(static_cast<float>(x), x + 1.0f, r.x, r.xMax());
                if (cx > 0) paint.Blend(Pixel(target, x, row), cx * cy);
            }
        }
    }

    static void DrawShape(const engine::DrawItem& item, engine::PixelBuffer& target) {
        const float hw = item.size.x * 0.5f, hh = item.size.y * 0.5f;
        if (hw <= 0 || hh <= 0) return;
        const auto& fill = item.fill;
        // A fill of 1 or more counts as no fill, which skips Mask and its sampling.
        const bool none = fill.kind == engine::FillKind::None || fill.amount >= 1;
        if (!none && fill.amount <= 0) return;
        Paint paint(item.color);
        const float turn = Normalize(item.rotation);
        const bool upright = Near(turn, 0) || Near(turn, 360);
        // Only an unfilled rectangle may take the short way when turned, because a linear fill
        // follows the item's own axes and would have to turn with it.
        const bool quarter = none && (Near(turn, 90) || Near(turn, 270));
        const bool linear = none || fill.kind == engine::FillKind::Horizontal ||
                            fill.kind == engine::FillKind::Vertical;
        if (item.shape == engine::DrawShape::Rectangle && item.cornerRadius <= 0 &&
            item.outlineWidth <= 0 && linear && (upright || quarter || (none && Near(turn, 180)))) {
            engine::Rect r = item.rect();
            // A quarter turn swaps width and height around the same centre.
            if (quarter) r = {item.center.x - hh, item.center.y - hw, 2 * hh, 2 * hw};
            float amount = Clamp01(fill.amount);
            if (!none && fill.kind == engine::FillKind::Horizontal) {
                float w = r.width * amount;
                // The left edge must move before the width shrinks, while xMax() still gives the
                // full rectangle's right side.
                if (fill.origin == 1) r.x = r.xMax() - w;
                r.width = w;
            } else if (!none) {
                float h = r.height * amount;
                if (fill.origin == 1) r.y = r.yMax() - h;
                r.height = h;
            }
            FillRect(r, paint, target);
            return;
        }
        Paint outline(item.outlineColor);
        const float line = std::max(item.outlineWidth, 0.0f);
        // Quarter turns exactly, as a mirrored or turned object has them.
        float ca = std::cos(-item.rotation * 3.14159265358979f / 180),
              sa = std::sin(-item.rotation * 3.14159265358979f / 180);
        // Sine and cosine of these angles carry rounding errors in float, which would shift
        // coverage along the edges.
        if (upright) ca = 1, sa = 0;
        if (Near(turn, 180)) ca = -1, sa = 0;
        if (Near(turn, 90)) ca = 0, sa = -1;
        if (Near(turn, 270)) ca = 0, sa = 1;
        const float h = static_cast<float>(target.height());
        // Within a pixel of the item's box: the distance of a thin ellipse's estimate reaches
        // further near its tips.
        const engine::Rect box = item.Bounds();
        const int x0 = std::max(0, static_cast<int>(std::floor(box.x - 1)));
        const int x1 = std::min(target.width(), static_cast<int>(std::ceil(box.xMax() + 1)));
        // The top of the box gives the first row. Limiting both ranges to the target is what lets
        // Pixel go unchecked.
        const int y0 = std::max(0, static_cast<int>(std::floor(h - box.yMax() - 1)));
        const int y1 = std::min(target.height(), static_cast<int>(std::ceil(h - box.y + 1)));
        for (int row = y0; row < y1; ++row)
            for (int x = x0; x < x1; ++x) {
                float px = x + 0.5f - item.center.x, py = h - row - 0.5f - item.center.y;
                // Turns the pixel back by the item's rotation. With a turn of 90, ca is 0 and sa
                // is -1, so a pixel 45 above the centre gets u = 45, v = 0 and lies along the
                // item's width.
                float u = px * ca - py * sa, v = px * sa + py * ca;
                // A capsule is a box whose corner radius is half its shorter side.
                float d = item.shape == engine::DrawShape::Ellipse ? EllipseDistance(u, v, hw, hh)
                          : item.shape == engine::DrawShape::Capsule
                              ? BoxDistance(u, v, hw, hh, std::min(hw, hh))
                              : BoxDistance(u, v, hw, hh, item.cornerRadius);
                // Coverage is 1 from half a pixel inside the edge, 0.5 on it and 0 from half a
                // pixel outside.
                float outer = Clamp01(0.5f - d);
                if (outer <= 0) continue;
                float m = none ? 1 : Mask(fill, hw, hh, u, v);
                if (m <= 0) continue;
                std::uint8_t* p = Pixel(target, x, row);
                // The outline colour covers the whole shape first, then the fill goes on top,
                // drawn in by the line's width. A translucent fill therefore lets the outline
                // colour show through it.
                if (line > 0) {
                    outline.Blend(p, outer * m);
                    paint.Blend(p, Clamp01(0.5f - (d + line)) * m);
                } else {
                    paint.Blend(p, outer * m);
                }
            }
    }

    static float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
        Vector2 ab = b - a, ap = p - a;
        float len = Vector2::Dot(ab, ab);
        // Clamping t keeps the nearest point between the two ends, and a segment of zero length is
        // treated as a point.
        float t = len > 0 ? Clamp01(Vector2::Dot(ap, ab) / len) : 0;
        return (ap - ab * t).magnitude();
    }

    // Reads only the points, the colours and the outline width; the item's centre, size, rotation
    // and fill play no part. Fewer than three points enclose nothing and draw nothing, not even an
    // outline.
    static void DrawPolygon(const engine::DrawItem& item, engine::PixelBuffer& target) {
        const auto& pts = item.points;
        if (pts.size() < 3) return;
        const int width = target.width();
        const float h = static_cast<float>(target.height());
        Paint fill(item.color), outline(item.outlineColor);
        std::vector<float> coverage(static_cast<std::size_t>(width), 0.0f);
        for (int row = 0; row < target.height(); ++row) {
            std::fill(coverage.begin(), coverage.end(), 0.0f);
            for (int s = 0; s < 4; ++s) {
                // Each row is cut by four lines, at 1/8, 3/8, 5/8 and 7/8 of its height. Coverage
                // along a line is exact, so only the vertical direction is sampled.
                float y = h - (row + (s + 0.5f) / 4);
                std::vector<std::pair<float, int>> crossings;
                for (std::size_t i = 0; i < pts.size(); ++i) {
                    Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
                    if (a.y == b.y) continue;
                    bool up = b.y > a.y;
                    // The lower end counts and the upper does not, so a corner shared by two edges
                    // is not crossed twice when the line runs through it. Level edges were skipped
                    // above, which also keeps the division by the height difference valid.
                    if (y < std::min(a.y, b.y) || y >= std::max(a.y, b.y)) continue;
                    float t = (y - a.y) / (b.y - a.y);
                    crossings.emplace_back(a.x + (b.x - a.x) * t, up ? 1 : -1);
                }
                std::sort(crossings.begin(), crossings.end());
                int winding = 0;
                float start = 0;
                for (auto [cx, dir] : crossings) {
                    int before = winding;
                    winding += dir;
                    // A span opens when the winding leaves zero and closes when it returns, so
                    // either corner order fills the same area and overlapping parts stay filled.
                    if (before == 0 && winding != 0) start = cx;
                    if (before == 0 || winding != 0) continue;
                    for (int x = 0; x < width; ++x)
                        coverage[static_cast<std::size_t>(x)] +=
                            Overlap(static_cast<float>(x), x + 1.0f, start, cx) / 4;
                }
            }
            for (int x = 0; x < width; ++x) {
                float c = std::min(coverage[static_cast<std::size_t>(x)], 1.0f);
                if (c > 0) fill.Blend(Pixel(target, x, row), c);
                if (item.outlineWidth <= 0) continue;
                Vector2 p{x + 0.5f, h - row - 0.5f};
                float d = 1e9f;
                for (std::size_t i = 0; i < pts.size(); ++i)
                    d = std::min(d, SegmentDistance(p, pts[i], pts[(i + 1) % pts.size()]));
                // The line is centred on the edge, half of its width on each side, unlike the
                // outlines in DrawShape, which lie wholly inside.
                float o = Clamp01(item.outlineWidth * 0.5f + 0.5f - d);
                if (o > 0) outline.Blend(Pixel(target, x, row), o);
            }
        }
    }
};

}  // namespace rendertest
