#include "engine/render/fill_mask.h"

#include <algorithm>
#include <cmath>

namespace engine::raster {

namespace {

float Overlap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

Vector2 Direction(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

// The 4x4 samples of a pixel reach this far from its centre (0.375 * sqrt 2, and a margin).
constexpr float kSampleReach = 0.54f;
constexpr float kSlack = 1e-3f;

int ColumnAt(float v, int limit) {
    return static_cast<int>(std::clamp(v, -2.0f, static_cast<float>(limit) + 2.0f));
}

// The columns x of `within` where lo <= a + b * x <= hi, grown by `slack` columns (shrunk when
// it is negative).
Span ColumnsWhere(float a, float b, float lo, float hi, Span within, float slack) {
    if (!(lo <= hi)) return {within.first, within.first};
    if (std::fabs(b) < 1e-12f)
        return a >= lo && a <= hi ? within : Span{within.first, within.first};
    float x0 = (lo - a) / b, x1 = (hi - a) / b;
    if (x0 > x1) std::swap(x0, x1);
    x0 -= slack;
    x1 += slack;
    if (!(x0 <= x1)) return {within.first, within.first};
    const int limit = within.end + 1;
    Span s{ColumnAt(std::ceil(x0), limit), ColumnAt(std::floor(x1), limit) + 1};
    return s.Within(within);
}

}  // namespace

FillMask::FillMask(const DrawFill& fill, float hw, float hh)
    : kind_(fill.kind), origin_(fill.origin), hw_(hw), hh_(hh) {
    amount_ = Mathf::Clamp01(fill.amount);
    float start = 0, total = 360;
    switch (fill.kind) {
        case FillKind::Radial90: {
            static const Vector2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
            static const float inward[] = {45, -45, -135, 135};
            int o = std::clamp(fill.origin, 0, 3);
            pivot_ = {corners[o].x * hw, corners[o].y * hh};
            start = fill.clockwise ? inward[o] + 45 : inward[o] - 45;
            total = 90;
            break;
        }
        case FillKind::Radial180: {
            static const Vector2 edges[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
            static const float inward[] = {90, 0, -90, 180};
            int o = std::clamp(fill.origin, 0, 3);
            pivot_ = {edges[o].x * hw, edges[o].y * hh};
            start = fill.clockwise ? inward[o] + 90 : inward[o] - 90;
            total = 180;
            break;
        }
        case FillKind::Radial360: {
            static const float starts[] = {-90, 0, 90, 180};
            start = starts[std::clamp(fill.origin, 0, 3)];
            break;
        }
        default:
            return;
    }
    // A clockwise sweep is the counter-clockwise one that ends where it starts.
    sweep_ = amount_ * total;
    float from = fill.clockwise ? start - sweep_ : start;
    from_ = Direction(from);
    to_ = Direction(from + sweep_);
}

bool FillMask::InSweep(float x, float y) const {
    const Vector2 p{x, y};
    if (x == 0 && y == 0) return amount_ > 0;
    // In the half turn counter-clockwise from the first direction (that direction included)?
    float c = Cross(from_, p);
    bool firstHalf = c > 0 || (c == 0 && Dot(from_, p) > 0);
    if (sweep_ < 180) return firstHalf && Cross(p, to_) >= 0;
    return firstHalf || Cross(p, to_) >= 0;
}

float FillMask::At(Vector2 q) const {
    switch (kind_) {
        case FillKind::None:
            return 1;
        case FillKind::Horizontal: {
            float w = 2 * hw_ * amount_;
            float x0 = origin_ == 1 ? hw_ - w : -hw_;
            return Overlap(q.x - 0.5f, q.x + 0.5f, x0, x0 + w);
        }
        case FillKind::Vertical: {
            float h = 2 * hh_ * amount_;
            float y0 = origin_ == 1 ? hh_ - h : -hh_;
            return Overlap(q.y - 0.5f, q.y + 0.5f, y0, y0 + h);
        }
        default:
            break;
    }
    const Vector2 p = q - pivot_;
    // A pixel whose samples all lie clear of both cut lines and the pivot is wholly in or out.
    auto clearOf = [&](Vector2 ray) {
        return Dot(ray, p) <= 0 || std::fabs(Cross(ray, p)) > kSampleReach;
    };
    if (p.sqrMagnitude() > kSampleReach * kSampleReach && clearOf(from_) && clearOf(to_))
        return InSweep(p.x, p.y) ? 1.0f : 0.0f;
    int inside = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            inside += InSweep(p.x + (i - 1.5f) * 0.25f, p.y + (j - 1.5f) * 0.25f);
    return inside / 16.0f;
}

}  // namespace engine::raster

namespace engine::raster {

void FillMask::Runs(Vector2 at0, Vector2 step, Span columns, std::vector<MaskRun>& out) const {
    if (columns.empty()) return;
    if (none()) {
        out.push_back({columns.first, columns.end, false});
        return;
    }
    if (kind_ == FillKind::Horizontal || kind_ == FillKind::Vertical) {
        const bool across = kind_ == FillKind::Horizontal;
        const float half = across ? hw_ : hh_;
        const float w = 2 * half * amount_;
        const float lo = origin_ == 1 ? half - w : -half, hi = lo + w;
        const float a = across ? at0.x : at0.y, b = across ? step.x : step.y;
        const Span any = ColumnsWhere(a, b, lo - 0.5f, hi + 0.5f, columns, kSlack);
        const Span whole = ColumnsWhere(a, b, lo + 0.5f, hi - 0.5f, any, -kSlack);
        if (any.first < whole.first) out.push_back({any.first, whole.first, true});
        if (!whole.empty()) out.push_back({whole.first, whole.end, false});
        if (whole.end < any.end) out.push_back({std::max(whole.end, any.first), any.end, true});
        return;
    }
    RadialRuns(at0, step, columns, out);
}

// Away from the pivot and the two cut lines the sweep keeps a row's pixels all or none; each
// nearness is one stretch of the row, the rest is whole.
void FillMask::RadialRuns(Vector2 at0, Vector2 step, Span columns,
                          std::vector<MaskRun>& out) const {
    const Vector2 p0 = at0 - pivot_;
    Span near[3];
    int count = 0;
    {
        // Within reach of the pivot: |p0 + step x| <= reach, step of unit length.
        float b = Dot(p0, step);
        float disc = b * b - (p0.sqrMagnitude() - kSampleReach * kSampleReach);
        if (disc >= 0) {
            float root = std::sqrt(disc);
            near[count++] = ColumnsWhere(0, 1, -b - root, -b + root, columns, kSlack);
        }
    }
    for (Vector2 ray : {from_, to_}) {
        Span beside = ColumnsWhere(Cross(ray, p0), Cross(ray, step), -kSampleReach, kSampleReach,
                                   columns, kSlack);
        Span ahead = ColumnsWhere(Dot(ray, p0), Dot(ray, step), 0, 1e30f, columns, kSlack);
        near[count++] = beside.Within(ahead);
    }
    for (int i = 1; i < count; ++i)  // three at most: in order of their first column
        for (int j = i; j > 0 && near[j].first < near[j - 1].first; --j)
            std::swap(near[j], near[j - 1]);
    int at = columns.first;
    auto whole = [&](int end) {
        if (at >= end) return;
        Vector2 p = p0 + step * static_cast<float>(at);
        if (InSweep(p.x, p.y)) out.push_back({at, end, false});
    };
    for (int i = 0; i < count; ++i) {
        const Span& s = near[i];
        if (s.empty()) continue;
        whole(s.first);
        int end = std::max(s.end, at);
        if (std::max(s.first, at) < end) out.push_back({std::max(s.first, at), end, true});
        at = std::max(at, end);
    }
    whole(columns.end);
}

}  // namespace engine::raster
