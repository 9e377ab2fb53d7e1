#include "engine/render/shape_scan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::raster {

namespace {

// Pixel centres this close to a bound count on both sides of it: float noise in the geometry
// must not drop a column that the distance would keep.
constexpr float kSlack = 1e-3f;

float Normalize(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

bool Near(float turn, float target) {
    return std::fabs(turn - target) < 1e-3f;
}

// [lo, hi] of s where |a + s * da| <= extent; false when none.
bool Slab(float a, float da, float extent, float& lo, float& hi) {
    if (extent < 0) return false;
    if (std::fabs(da) < 1e-12f) {
        if (std::fabs(a) > extent) return false;
        lo = -std::numeric_limits<float>::infinity();
        hi = std::numeric_limits<float>::infinity();
        return true;
    }
    float s0 = (-extent - a) / da, s1 = (extent - a) / da;
    lo = std::min(s0, s1);
    hi = std::max(s0, s1);
    return true;
}

// [lo, hi] of s where the point `p + s * dir` (dir of unit length) lies in the disc of radius
// `r` about `c`.
bool Disc(Vector2 p, Vector2 dir, Vector2 c, float r, float& lo, float& hi) {
    Vector2 f = p - c;
    float b = f.x * dir.x + f.y * dir.y;
    float disc = b * b - (f.x * f.x + f.y * f.y - r * r);
    if (disc < 0) return false;
    float root = std::sqrt(disc);
    lo = -b - root;
    hi = -b + root;
    return true;
}

int ColumnAt(float v, int width) {
    // Clamped before the conversion: a shape far off screen must not overflow an int.
    return static_cast<int>(std::clamp(v, -2.0f, static_cast<float>(width) + 2.0f));
}

}  // namespace

Span Span::Within(Span outer) const {
    Span s;
    s.first = std::clamp(first, outer.first, outer.end);
    s.end = std::clamp(end, s.first, outer.end);
    return s;
}

ShapeGeometry::ShapeGeometry(DrawShape shape, Vector2 center, Vector2 size, float rotation,
                             float cornerRadius)
    : ellipse_(shape == DrawShape::Ellipse),
      center_(center),
      hw_(size.x * 0.5f),
      hh_(size.y * 0.5f) {
    circle_ = ellipse_ && std::fabs(hw_ - hh_) < 1e-3f;
    float limit = std::max(std::min(hw_, hh_), 0.0f);
    r_ = shape == DrawShape::Capsule ? limit : std::clamp(cornerRadius, 0.0f, limit);
    // Quarter turns are exact, so the common upright and mirrored shapes take the short way.
    const float turn = Normalize(rotation);
    if (Near(turn, 0) || Near(turn, 360)) {
        ca_ = 1, sa_ = 0, axes_ = Axes::Along;
    } else if (Near(turn, 180)) {
        ca_ = -1, sa_ = 0, axes_ = Axes::Along;
    } else if (Near(turn, 90)) {
        ca_ = 0, sa_ = -1, axes_ = Axes::Across;
    } else if (Near(turn, 270)) {
        ca_ = 0, sa_ = 1, axes_ = Axes::Across;
    } else {
        float a = -rotation * Mathf::Deg2Rad;
        ca_ = std::cos(a), sa_ = std::sin(a), axes_ = Axes::Turned;
    }
}

float ShapeGeometry::Distance(Vector2 q) const {
    if (ellipse_) {
        if (circle_) return std::sqrt(q.x * q.x + q.y * q.y) - hw_;
        float k0 = std::sqrt((q.x / hw_) * (q.x / hw_) + (q.y / hh_) * (q.y / hh_));
        float k1 = std::sqrt((q.x / (hw_ * hw_)) * (q.x / (hw_ * hw_)) +
                             (q.y / (hh_ * hh_)) * (q.y / (hh_ * hh_)));
        if (k1 <= 0) return -std::min(hw_, hh_);
        return k0 * (k0 - 1) / k1;
    }
    float qx = std::fabs(q.x) - hw_ + r_, qy = std::fabs(q.y) - hh_ + r_;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r_;
}

// The estimate d = k0 (k0 - 1) / k1 equals (k0 - 1) times a length between the half axes, where
// k0 is the point's scale of the ellipse; so a bound on d is a bound on k0 between two scales.
float ShapeGeometry::EllipseScale(float bound, bool sure) const {
    float lo = std::min(hw_, hh_), hi = std::max(hw_, hh_);
    bool inner = (bound >= 0) == sure;
    return 1 + bound / (inner ? hi : lo);
}

float ShapeGeometry::HalfChord(bool alongU, float across, float bound, bool sure) const {
    across = std::fabs(across);
    if (ellipse_) {
        if (circle_) {
            float r = hw_ + bound;
            if (r <= 0 || across >= r) return -1;
            return std::sqrt(r * r - across * across);
        }
        float k = EllipseScale(bound, sure);
        if (k <= 0) return -1;
        float along = alongU ? hw_ : hh_, other = alongU ? hh_ : hw_;
        float t = k * k - (across / other) * (across / other);
        return t <= 0 ? -1 : along * std::sqrt(t);
    }
    // The set below a bound is the same rounded box grown (or shrunk) by it; a box shrunk past
    // its corner radius has sharp corners.
    float w = hw_ + bound, h = hh_ + bound, r = std::max(r_ + bound, 0.0f);
    if (w <= 0 || h <= 0) return -1;
    float along = alongU ? w : h, other = alongU ? h : w;
    r = std::min(r, std::min(w, h));
    if (across >= other) return -1;
    if (across <= other - r) return along;
    float dy = across - (other - r);
    return along - r + std::sqrt(std::max(r * r - dy * dy, 0.0f));
}

bool ShapeGeometry::Chord(float dy, float bound, bool sure, float& lo, float& hi) const {
    if (axes_ != Axes::Turned) {
        float half = HalfChord(axes_ == Axes::Along, dy, bound, sure);
        lo = -half;
        hi = half;
        return half >= 0;
    }
    // The row in the shape's axes: through p0, along dir (unit length, at right angles to p0).
    const Vector2 p0{-dy * sa_, dy * ca_}, dir{ca_, sa_};
    if (ellipse_) {
        if (circle_) {
            float half = HalfChord(true, dy, bound, sure);
            lo = -half;
            hi = half;
            return half >= 0;
        }
        float k = EllipseScale(bound, sure);
        if (k <= 0) return false;
        float iw = 1 / hw_, ih = 1 / hh_;
        float a = dir.x * dir.x * iw * iw + dir.y * dir.y * ih * ih;
        float b = p0.x * dir.x * iw * iw + p0.y * dir.y * ih * ih;
        float c = p0.x * p0.x * iw * iw + p0.y * p0.y * ih * ih - k * k;
        float disc = b * b - a * c;
        if (disc <= 0 || a <= 0) return false;
        float root = std::sqrt(disc);
        lo = (-b - root) / a;
        hi = (-b + root) / a;
        return true;
    }
    float w = hw_ + bound, h = hh_ + bound, r = std::max(r_ + bound, 0.0f);
    if (w <= 0 || h <= 0) return false;
    r = std::min(r, std::min(w, h));
    bool any = false;
    lo = std::numeric_limits<float>::infinity();
    hi = -lo;
    auto add = [&](bool hit, float l, float h2) {
        if (!hit || l > h2) return;
        any = true;
        lo = std::min(lo, l);
        hi = std::max(hi, h2);
    };
    // A rounded box is two crossed boxes and four corner discs; being convex, its chord runs
    // from the first piece's entry to the last piece's exit.
    auto box = [&](float bw, float bh) {
        float l0 = 0, h0 = 0, l1 = 0, h1 = 0;
        bool hit = Slab(p0.x, dir.x, bw, l0, h0) && Slab(p0.y, dir.y, bh, l1, h1);
        add(hit, std::max(l0, l1), std::min(h0, h1));
    };
    box(w, h - r);
    if (r > 0) {
        box(w - r, h);
        for (int sx = -1; sx <= 1; sx += 2)
            for (int sy = -1; sy <= 1; sy += 2) {
                float l = 0, h2 = 0;
                bool hit = Disc(p0, dir, {sx * (w - r), sy * (h - r)}, r, l, h2);
                add(hit, l, h2);
            }
    }
    return any;
}

float ShapeGeometry::StraightReach(float outline) const {
    if (ellipse_ || axes_ == Axes::Turned) return -1;
    // Rows cross the local axis that runs across the screen's rows; they are alike while the
    // corner arcs and the outline's inner corners stay a safe margin away.
    const float across = axes_ == Axes::Along ? hh_ : hw_;
    return across - std::max(r_, outline) - 2;
}

Span ShapeGeometry::Columns(float y, float bound, bool sure, int width) const {
    float lo, hi;
    if (!Chord(y - center_.y, bound, sure, lo, hi)) return {};
    const float slack = sure ? kSlack : -kSlack;
    const float x0 = lo + center_.x - 0.5f + slack, x1 = hi + center_.x - 0.5f - slack;
    if (!(x0 <= x1)) return {};
    Span s{ColumnAt(std::ceil(x0), width), ColumnAt(std::floor(x1), width) + 1};
    return s.Within({0, width});
}

}  // namespace engine::raster
