/*
 * Draws a polygon's inside and outline one pixel row at a time. The fill finds where sample lines
 * cross the edges, turns the crossings into spans and adds up how much of each pixel they cover.
 * The outline instead measures how far pixel centres are from the nearest edge, after narrowing
 * the row to the columns an edge can reach. Working buffers come from the caller's scratch object,
 * and a fill leaves its coverage and steps at zero for the next row.
 */
#include "engine/render/polygon_scan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::raster {

namespace {

constexpr int kSub = 4;  // sub-rows per row
// Widens the column search by a thousandth of a pixel so rounding cannot lose a column at the rim;
// an extra column still gets its own measured coverage.
constexpr float kSlack = 1e-3f;

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len = Vector2::Dot(ab, ab);
    float t = len > 0 ? Mathf::Clamp01(Vector2::Dot(ap, ab) / len) : 0;
    return (ap - ab * t).magnitude();
}

// [lo, hi] of x where |a + x * da| <= extent.
bool Slab(float a, float da, float extent, float& lo, float& hi) {
    // With almost no slope in x the value stays the same along the row, so either every x fits or
    // none does, and the division below is avoided.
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

// The x range of the row at height y within `r` of the segment a-b: a capsule, so one range.
bool CapsuleChord(Vector2 a, Vector2 b, float y, float r, float& lo, float& hi) {
    bool any = false;
    lo = std::numeric_limits<float>::infinity();
    hi = -lo;
    for (Vector2 c : {a, b}) {
        float dy = y - c.y;
        float t = r * r - dy * dy;
        if (t < 0) continue;
        float w = std::sqrt(t);
        any = true;
        lo = std::min(lo, c.x - w);
        hi = std::max(hi, c.x + w);
    }
    Vector2 ab = b - a;
    float len2 = Vector2::Dot(ab, ab);
    if (len2 > 0) {
        float len = std::sqrt(len2);
        // Across the segment: |((x - a.x) * ab.y - (y - a.y) * ab.x) / len| <= r.
        float l0 = 0, h0 = 0, l1 = 0, h1 = 0;
        bool hit = Slab((-a.x * ab.y - (y - a.y) * ab.x) / len, ab.y / len, r, l0, h0) &&
                   // Along it: the projection's parameter within [0, 1].
                   Slab((-a.x * ab.x + (y - a.y) * ab.y) / len2 - 0.5f, ab.x / len2, 0.5f, l1, h1);
        // For a = (0, 0), b = (10, 0), y = 3 and r = 5 the end discs give -4..4 and 6..14 and the
        // strip between them 0..10, joined to -4..14.
        float l = std::max(l0, l1), h = std::min(h0, h1);
        if (hit && l <= h) {
            any = true;
            lo = std::min(lo, l);
            hi = std::max(hi, h);
        }
    }
    return any;
}

int ColumnAt(float v, int width) {
    return static_cast<int>(std::clamp(v, -2.0f, static_cast<float>(width) + 2.0f));
}

}  // namespace

PolygonScan::PolygonScan(std::vector<Vector2> points, float outlineWidth)
    : points_(std::move(points)), half_(std::max(outlineWidth, 0.0f) * 0.5f) {}

void PolygonScan::FillRow(const Rows& rows, int row, const Paint& paint,
                          ScanScratch& scratch) const {
    const int width = rows.width;
    const std::size_t n = points_.size();
    auto& coverage = scratch.coverage;
    auto& steps = scratch.steps;
    // Growing is the only time the buffers are zeroed as a whole; otherwise FillRow relies on the
    // row before having cleared what it wrote.
    if (coverage.size() < static_cast<std::size_t>(width) + 2) {
        coverage.assign(static_cast<std::size_t>(width) + 2, 0.0f);
        steps.assign(static_cast<std::size_t>(width) + 2, 0.0f);
    }
    const float w = 1.0f / kSub;
    const float fw = static_cast<float>(width);
    int lo = width, hi = 0;
    // Partial pixels at a span's ends gather in `coverage`; the whole pixels between them as
    // steps up and down that one pass sums.
    auto addSpan = [&](float x0, float x1) {
        x0 = std::clamp(x0, 0.0f, fw);
        x1 = std::clamp(x1, 0.0f, fw);
        if (x1 <= x0) return;
        int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
        lo = std::min(lo, i0);
        hi = std::max(hi, std::min(i1 + 1, width));
        if (i0 == i1) {
            coverage[static_cast<std::size_t>(i0)] += (x1 - x0) * w;
            return;
        }
        // A span from 2.25 to 5.5 adds 0.1875 to pixel 2 and 0.125 to pixel 5; the step up at 3
        // and down at 5 gives pixels 3 and 4 their 0.25.
        coverage[static_cast<std::size_t>(i0)] += (i0 + 1 - x0) * w;
        steps[static_cast<std::size_t>(i0) + 1] += w;
        steps[static_cast<std::size_t>(i1)] -= w;
        if (i1 < width) coverage[static_cast<std::size_t>(i1)] += (x1 - i1) * w;
    };

    const float h = static_cast<float>(rows.height);
    auto& crossings = scratch.crossings;
    for (int s = 0; s < kSub; ++s) {
        float y = h - (row + (s + 0.5f) / kSub);  // engine y of this sub-row
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            Vector2 a = points_[i], b = points_[(i + 1) % n];
            if (a.y == b.y) continue;
            bool up = b.y > a.y;
            float ylo = up ? a.y : b.y, yhi = up ? b.y : a.y;
            // The lower end counts and the upper does not, so a sub-row through a vertex shared by
            // two rising edges crosses once, not twice.
            if (y < ylo || y >= yhi) continue;
            float t = (y - a.y) / (b.y - a.y);
            crossings.push_back({a.x + (b.x - a.x) * t, up ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const ScanScratch::Crossing& l, const ScanScratch::Crossing& r) {
                      return l.x < r.x;
                  });
        int winding = 0;
        float start = 0;
        for (const auto& c : crossings) {
            int before = winding;
            winding += c.dir;
            // Directions +1, +1, -1, -1 give a single span from the first crossing to the last, so
            // overlapping parts are not added twice.
            if (before == 0 && winding != 0) start = c.x;
            if (before != 0 && winding == 0) addSpan(start, c.x);
        }
    }
    if (lo >= hi) return;

    std::uint8_t* line = rows.Row(row);
    float run = 0;
    for (int x = lo; x < hi; ++x) {
        const auto i = static_cast<std::size_t>(x);
        run += steps[i];
        float c = std::min(coverage[i] + run, 1.0f);
        // Cleared even in columns outside left..right, which are summed but not drawn, because the
        // next row starts from zeros.
        coverage[i] = 0;
        steps[i] = 0;
        if (c > 0 && x >= rows.left && x < rows.right) BlendPixel(line + i * 4, paint, c);
    }
    // A span that reaches the right border puts its step down at index width, which the loop does
    // not visit.
    steps[static_cast<std::size_t>(hi)] = 0;
}

float PolygonScan::DistanceToEdges(Vector2 p) const {
    float d = std::numeric_limits<float>::max();
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i)
        d = std::min(d, SegmentDistance(p, points_[i], points_[(i + 1) % n]));
    return d;
}

void PolygonScan::OutlineRow(const Rows& rows, int row, const Paint& paint,
                             ScanScratch& scratch) const {
    if (half_ <= 0) return;
    const int width = rows.width;
    const float y = rows.height - row - 0.5f;
    const float reach = half_ + 0.5f;  // coverage is zero from here on
    auto& runs = scratch.runs;
    runs.clear();
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i) {
        float lo, hi;
        if (!CapsuleChord(points_[i], points_[(i + 1) % n], y, reach, lo, hi)) continue;
        // A column counts when its centre is in the chord: 3.2..7.4 gives first 3 and end 7, as
        // 7.5 lies outside.
        int first = ColumnAt(std::ceil(lo - 0.5f - kSlack), width);
        int end = ColumnAt(std::floor(hi - 0.5f + kSlack), width) + 1;
        first = std::max(first, rows.left);
        end = std::min({end, width, rows.right});
        if (first < end) runs.push_back({first, end});
    }
    if (runs.empty()) return;
    std::sort(runs.begin(), runs.end(), [](const ScanScratch::Run& a, const ScanScratch::Run& b) {
        return a.first < b.first;
    });
    std::uint8_t* line = rows.Row(row);
    int done = 0;
    for (const auto& r : runs) {
        // Runs of neighbouring edges overlap at corners; done skips columns already drawn, so a
        // translucent outline is blended once per pixel.
        for (int x = std::max(r.first, done); x < r.end; ++x) {
            // For an outline 3 wide reach is 2: a centre 1 away from the edge is fully covered, at
            // 1.5 half, at 2 not at all.
            float c = Mathf::Clamp01(reach - DistanceToEdges({x + 0.5f, y}));
            if (c > 0) BlendPixel(line + static_cast<std::size_t>(x) * 4, paint, c);
        }
        done = std::max(done, r.end);
    }
}

}  // namespace engine::raster
