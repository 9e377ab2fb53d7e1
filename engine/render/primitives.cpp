/*
 * Draws rectangles, shapes described by a signed distance, polygons and glyph masks into rows of
 * 32-bit pixels. Helper values are worked out when a primitive is built, and DrawRows then paints
 * a band of rows, cut to the target's left and right columns. Geometry has y growing upwards while
 * rows count downwards, so heights are turned over on the way. Rectangles and shapes split a row
 * into edge pixels, blended one at a time, and an inside that can be written in runs. Their Covers
 * reports the columns an opaque one fills completely throughout a band, where nothing below shows
 * through.
 */
#include "engine/render/primitives.h"

#include "engine/render/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::raster {

namespace {

float Overlap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

// A float pixel index clamped before the conversion, so far-off geometry cannot overflow.
int Index(float v, int limit) {
    return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(limit) + 1.0f));
}

void FillRun(std::uint8_t* line, int x0, int x1, std::uint32_t word) {
    if (x0 < x1)
        FillWords(reinterpret_cast<std::uint32_t*>(line) + x0, static_cast<std::size_t>(x1 - x0),
                  word);
}

}  // namespace

void SetRows(Primitive& p, float y0, float y1, float pad, int height) {
    const float h = static_cast<float>(height);
    // Height 100 with y from 10.5 to 20.25 and no pad gives rows 79 up to, but not including, 90.
    // For a shape off the screen firstRow is not below endRow, which reads as empty.
    p.firstRow = std::max(0, Index(std::floor(h - y1 - pad), height));
    p.endRow = std::min(height, Index(std::ceil(h - y0 + pad), height));
}

void SetColumns(Primitive& p, float x0, float x1, float pad, int width) {
    p.firstColumn = std::max(0, Index(std::floor(x0 - pad), width));
    p.endColumn = std::min(width, Index(std::ceil(x1 + pad), width));
}

RectFill::RectFill(const Rect& r, const Paint& paint, int height)
    : r_(r), paint_(paint), top_(height - r.yMax()), bottom_(height - r.y) {
    SetRows(*this, r.y, r.yMax(), 0, height);
    // The target's width is not known here, so a fixed bound keeps the conversion in range;
    // DrawRows cuts to the real columns.
    firstColumn = Index(std::floor(r.x), 1 << 20);
    endColumn = Index(std::ceil(r.xMax()), 1 << 20);
}

bool RectFill::Covers(int first, int end, Span& columns) const {
    if (!paint_.opaque() || top_ > static_cast<float>(first) || bottom_ < static_cast<float>(end))
        return false;
    // Only whole pixels count, so the ends round inwards: 2.3..7.8 gives columns 3 to 6.
    columns = {Index(std::ceil(r_.x), 1 << 20), Index(std::floor(r_.xMax()), 1 << 20)};
    return !columns.empty();
}

void RectFill::DrawRows(const Rows& rows, int first, int end, ScanScratch&) const {
    const int width = rows.width;
    const float top = top_, bottom = bottom_;
    const int x0 = std::max(rows.left, Index(std::floor(r_.x), width));
    const int x1 = std::min(rows.right, Index(std::ceil(r_.xMax()), width));
    if (x0 >= x1) return;
    // Columns wholly inside take one alpha per row: most of a frame is backgrounds and panels.
    const int inner0 = std::max(x0, Index(std::ceil(r_.x), width));
    const int inner1 = std::min(x1, Index(std::floor(r_.xMax()), width));
    auto edge = [&](std::uint8_t* line, int from, int to, float cy) {
        for (int x = from; x < to; ++x) {
            float cx = Overlap(static_cast<float>(x), x + 1.0f, r_.x, r_.xMax());
            BlendPixel(line + static_cast<std::size_t>(x) * 4, paint_, cx * cy);
        }
    };
    // Rows wholly inside blend their two edge columns alike: their alphas are worked out once.
    const int left = std::min(inner0, x1), right = std::max(inner1, left);
    const bool thinEdges = left - x0 <= 1 && x1 - right <= 1;
    // For 2.3..7.8 column 2 is covered 0.7 and column 7 is covered 0.8. A rectangle within one
    // column, such as 2.3..2.8, has left and right both 3 and is drawn by the left alpha alone, at
    // 0.5.
    const int leftAlpha =
        left > x0 ? paint_.AlphaAt(Overlap(static_cast<float>(x0), x0 + 1.0f, r_.x, r_.xMax())) : 0;
    const int rightAlpha =
        x1 > right
            ? paint_.AlphaAt(Overlap(static_cast<float>(right), right + 1.0f, r_.x, r_.xMax()))
            : 0;
    const int innerAlpha = std::min(paint_.AlphaAt(1), 255);
    auto blend = [&](std::uint8_t* px, int alpha) {
        if (alpha > 0) Over(px, paint_, alpha > 255 ? 255 : alpha);
    };
    for (int row = first; row < end; ++row) {
        float cy = Overlap(static_cast<float>(row), row + 1.0f, top, bottom);
        if (cy <= 0) continue;
        std::uint8_t* line = rows.Row(row);
        if (cy >= 1 && thinEdges) {
            if (left > x0) blend(line + static_cast<std::size_t>(x0) * 4, leftAlpha);
            if (right > left) BlendSpan(line, left, right, paint_, innerAlpha);
            if (x1 > right) blend(line + static_cast<std::size_t>(right) * 4, rightAlpha);
            continue;
        }
        // With no whole column the two edge calls below would overlap: 2.3..2.8 has inner0 3 and
        // inner1 2, and column 2 would be blended twice.
        if (inner0 >= inner1) {
            edge(line, x0, x1, cy);
            continue;
        }
        edge(line, x0, inner0, cy);
        BlendSpan(line, inner0, inner1, paint_, std::min(paint_.AlphaAt(cy), 255));
        edge(line, inner1, x1, cy);
    }
}

ShapeFill::ShapeFill(const ShapeGeometry& geometry, const FillMask& mask, const Paint& fill,
                     float outlineWidth, const Paint& outline, Span columns, int width, int height)
    : geometry_(geometry),
      columns_(columns),
      width_(width),
      height_(height),
      mask_(mask),
      fill_(fill),
      line_(std::max(outlineWidth, 0.0f)),
      outline_(outline) {
    if (mask_.none()) straight_ = geometry_.StraightReach(line_);
    // True when the pixels inside the smoothed edge come out the same whatever was there before,
    // which lets DrawStraightRows copy them.
    solidInside_ = fill_.opaque() && (line_ <= 0 || outline_.opaque());
    // An opaque outline under a translucent fill gives one fixed colour deep inside, so the mix is
    // made once here and written as a plain word later.
    if (line_ > 0 && outline_.opaque() && !fill_.opaque()) {
        std::uint8_t px[4];
        std::memcpy(px, &outline_.word, 4);
        int alpha = fill_.AlphaAt(1);
        if (alpha > 0) Over(px, fill_, alpha);
        std::memcpy(&insideWord_, px, 4);
        flatInside_ = true;
    }
}

bool ShapeFill::Covers(int first, int end, Span& columns) const {
    if (straight_ < 0 || !mask_.none() || !fill_.opaque() || (line_ > 0 && !outline_.opaque()))
        return false;
    const float cy = geometry_.center().y;
    // The centres of the first and last row must both lie in the straight part. With height 100,
    // first 40 and end 60 they are 59.5 and 40.5, so a shape centred at 50 needs a reach of at
    // least 9.5.
    const float top = static_cast<float>(height_) - first - 0.5f;
    const float bottom = static_cast<float>(height_) - (end - 1) - 0.5f;
    if (top - cy > straight_ || cy - bottom > straight_) return false;
    // One row's columns then hold for the whole band; -0.5 leaves out the pixels of the smoothed
    // edge.
    columns = geometry_.Columns(top, -0.5f, true, width_).Within(columns_);
    return !columns.empty();
}

void ShapeFill::DrawRows(const Rows& rows, int first, int end, ScanScratch& scratch) const {
    if (straight_ < 0) {
        for (int row = first; row < end; ++row) DrawRow(rows, row, scratch);
        return;
    }
    // The rows through the straight sides are cut alike: worked out once, written many times.
    const float cy = geometry_.center().y;
    // Height 100, centre 50 and reach 10 give a = 40 and b = 60, whose row centres run from 59.5
    // down to 40.5. Clamping b to at least a makes the three parts cover the band once, without
    // overlap.
    const int a =
        std::clamp(static_cast<int>(std::ceil(rows.height - (cy + straight_) - 0.5f)), first, end);
    const int b =
        std::clamp(static_cast<int>(std::floor(rows.height - (cy - straight_) - 0.5f)) + 1, a, end);
    for (int row = first; row < a; ++row) DrawRow(rows, row, scratch);
    DrawStraightRows(rows, a, b, scratch);
    for (int row = b; row < end; ++row) DrawRow(rows, row, scratch);
}

void ShapeFill::DrawStraightRows(const Rows& rows, int first, int end, ScanScratch& scratch) const {
    if (first >= end) return;
    const float y = rows.height - first - 0.5f;
    const RowSpans spans = SpansOf(y, rows);
    if (spans.outer.empty()) return;
    const Vector2 c = geometry_.center();
    const float dy = y - c.y;
    auto& distances = scratch.distances;
    // Resizing does not clear old values, so columns that keep passes over hold leftovers;
    // DrawSpans must ask only for the columns filled in below.
    distances.resize(static_cast<std::size_t>(spans.outer.end - spans.outer.first));
    auto keep = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            distances[static_cast<std::size_t>(x - spans.outer.first)] =
                geometry_.Distance(geometry_.Local({x + 0.5f - c.x, dy}));
    };
    // Only the columns near an edge ever ask for their distance.
    keep(spans.outer.first, spans.inner.first);
    keep(spans.inner.end, spans.outer.end);
    keep(spans.fill.first, spans.deep.first);
    keep(spans.deep.end, spans.fill.end);
    auto distance = [&](int x) {
        return distances[static_cast<std::size_t>(x - spans.outer.first)];
    };
    std::uint8_t* const top = rows.Row(first);
    // Drawn in full before the loop, because its finished inside is the source of the copies.
    DrawSpans(top, spans, spans.outer, distance);
    // An inside that lets the background through mixes with what each row already holds, so it
    // cannot be copied and the rows are blended in full.
    if (!solidInside_) {
        for (int row = first + 1; row < end; ++row)
            DrawSpans(rows.Row(row), spans, spans.outer, distance);
        return;
    }
    // Inside its smoothed edge an opaque shape's pixels do not hang on what lies below: the
    // first row's are copied, and only the edge is blended on each row.
    const Span inner = spans.inner;
    for (int row = first + 1; row < end; ++row) {
        std::uint8_t* line = rows.Row(row);
        if (!inner.empty())
            std::memcpy(line + static_cast<std::size_t>(inner.first) * 4,
                        top + static_cast<std::size_t>(inner.first) * 4,
                        static_cast<std::size_t>(inner.end - inner.first) * 4);
        DrawSpans(line, spans, {spans.outer.first, inner.empty() ? spans.outer.end : inner.first},
                  distance);
        if (!inner.empty()) DrawSpans(line, spans, {inner.end, spans.outer.end}, distance);
    }
}

ShapeFill::RowSpans ShapeFill::SpansOf(float y, const Rows& rows) const {
    const int width = rows.width;
    RowSpans s;
    // The spans are nested, each cut to the one before: outer has some coverage, inner is past the
    // smoothed rim, fill starts at the fill's own soft edge and deep lies past that. With an
    // outline of 2 the limits are distances 0.5, -0.5, -1.5 and -2.5.
    s.outer = geometry_.Columns(y, 0.5f, false, width)
                  .Within(columns_)
                  .Within({rows.left, std::max(rows.left, rows.right)});
    if (s.outer.empty()) return s;
    s.inner = geometry_.Columns(y, -0.5f, true, width).Within(s.outer);
    s.fill = s.inner;
    s.deep = s.inner;
    if (line_ > 0) {
        s.fill = geometry_.Columns(y, 0.5f - line_, false, width).Within(s.inner);
        s.deep = geometry_.Columns(y, -0.5f - line_, true, width).Within(s.fill);
    }
    return s;
}

void ShapeFill::DrawRow(const Rows& rows, int row, ScanScratch& scratch) const {
    const float y = rows.height - row - 0.5f;
    const RowSpans spans = SpansOf(y, rows);
    if (spans.outer.empty()) return;
    std::uint8_t* line = rows.Row(row);
    const Vector2 c = geometry_.center();
    const float dy = y - c.y;
    auto distance = [&](int x) {
        return geometry_.Distance(geometry_.Local({x + 0.5f - c.x, dy}));
    };
    if (mask_.none()) {
        DrawSpans(line, spans, spans.outer, distance);
        return;
    }
    // A fill mask cuts the shape: runs it keeps whole draw as if there were none, and only the
    // pixels near its cut are worked out one by one.
    const Vector2 at0 = geometry_.Local({0.5f - c.x, dy});
    // The change from one column to the next is taken once for the row, which is right only as
    // long as Local is linear.
    const Vector2 step = geometry_.Local({1, 0});
    auto& runs = scratch.maskRuns;
    runs.clear();
    mask_.Runs(at0, step, spans.outer, runs);
    // Columns outside the listed runs are not drawn at all, so the mask must list each one it
    // keeps even in part.
    for (const MaskRun& run : runs) {
        if (run.partial)
            DrawMaskedPixels(line, y, spans, {run.first, run.end});
        else
            DrawSpans(line, spans, {run.first, run.end}, distance);
    }
}

template <class Distance>
void ShapeFill::DrawSpans(std::uint8_t* line, const RowSpans& all, Span clip,
                          const Distance& distance) const {
    const Span outer = all.outer.Within(clip);
    if (outer.empty()) return;
    const Span inner = all.inner.Within(outer);

    // The smoothed outer edge.
    auto edge = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            std::uint8_t* px = line + static_cast<std::size_t>(x) * 4;
            float d = distance(x);
            // A centre 0.2 outside the shape gets 0.3, one on the edge 0.5 and one 0.5 inside gets
            // 1.
            float cover = Mathf::Clamp01(0.5f - d);
            if (cover <= 0) continue;
            if (line_ > 0) {
                BlendPixel(px, outline_, cover);
                // An outline thinner than a pixel lets the fill begin within the outer edge: with
                // a width of 0.4 and d = -0.3 the outline covers 0.8 and the fill 0.4 over it.
                BlendPixel(px, fill_, Mathf::Clamp01(0.5f - (d + line_)));
            } else {
                BlendPixel(px, fill_, cover);
            }
        }
    };
    edge(outer.first, inner.first);
    edge(inner.end, outer.end);
    if (inner.empty()) return;
    if (line_ <= 0) {
        FillSpan(line, inner.first, inner.end, fill_);
        return;
    }

    // Inside the edge: the outline's ring, the fill's own smoothed edge, then the deep inside.
    const Span fill = all.fill.Within(inner);
    const Span deep = all.deep.Within(fill);
    FillSpan(line, inner.first, fill.first, outline_);
    FillSpan(line, fill.end, inner.end, outline_);
    auto fillEdge = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            std::uint8_t* px = line + static_cast<std::size_t>(x) * 4;
            // The outline goes down at full coverage first, so the fill's soft edge fades into the
            // outline laid there.
            FillSpan(line, x, x + 1, outline_);
            BlendPixel(px, fill_, Mathf::Clamp01(0.5f - (distance(x) + line_)));
        }
    };
    fillEdge(fill.first, deep.first);
    fillEdge(deep.end, fill.end);
    // An opaque fill hides the outline, so nothing is laid under it; only when both paints are
    // translucent must the two be blended in turn.
    if (fill_.opaque()) {
        FillSpan(line, deep.first, deep.end, fill_);
    } else if (flatInside_) {
        FillRun(line, deep.first, deep.end, insideWord_);
    } else {
        FillSpan(line, deep.first, deep.end, outline_);
        FillSpan(line, deep.first, deep.end, fill_);
    }
}

void ShapeFill::DrawMaskedPixels(std::uint8_t* line, float y, const RowSpans& all,
                                 Span clip) const {
    const Vector2 c = geometry_.center();
    const float dy = y - c.y;
    auto in = [](const Span& s, int x) { return x >= s.first && x < s.end; };
    const Span outer = all.outer.Within(clip);
    for (int x = outer.first; x < outer.end; ++x) {
        const Vector2 q = geometry_.Local({x + 0.5f - c.x, dy});
        const float m = mask_.At(q);
        if (m <= 0) continue;
        std::uint8_t* px = line + static_cast<std::size_t>(x) * 4;
        if (line_ <= 0) {
            float cover = in(all.inner, x) ? 1 : Mathf::Clamp01(0.5f - geometry_.Distance(q));
            BlendPixel(px, fill_, cover * m);
            continue;
        }
        // This deep inside, both paints are at full coverage and the mask's share alone counts, so
        // no distance is needed.
        if (in(all.deep, x)) {
            BlendPixel(px, outline_, m);
            BlendPixel(px, fill_, m);
            continue;
        }
        if (in(all.inner, x) && !in(all.fill, x)) {
            BlendPixel(px, outline_, m);
            continue;
        }
        // The remaining pixels may lie on either soft edge, and each coverage is multiplied by the
        // mask's share: 0.5 at the edge with m = 0.5 gives 0.25.
        const float d = geometry_.Distance(q);
        BlendPixel(px, outline_, Mathf::Clamp01(0.5f - d) * m);
        BlendPixel(px, fill_, Mathf::Clamp01(0.5f - (d + line_)) * m);
    }
}

PolygonFill::PolygonFill(std::vector<Vector2> points, const Paint& fill, float outlineWidth,
                         const Paint& outline)
    : scan_(std::move(points), outlineWidth),
      fill_(fill),
      outline_(outline),
      outlined_(outlineWidth > 0) {}

void PolygonFill::DrawRows(const Rows& rows, int first, int end, ScanScratch& scratch) const {
    for (int row = first; row < end; ++row) {
        // The outline is centred on the edges, so its inner half lies on the fill and must come
        // second. Both use the same scratch, one after the other.
        scan_.FillRow(rows, row, fill_, scratch);
        if (outlined_) scan_.OutlineRow(rows, row, outline_, scratch);
    }
}

MaskBlit::MaskBlit(std::vector<Placed> placed, std::vector<Paint> paints)
    : placed_(std::move(placed)), paints_(std::move(paints)) {
    // A glyph's coverage byte turned into a paint's alpha, once per paint instead of per pixel.
    alphas_.resize(paints_.size());
    for (std::size_t i = 0; i < paints_.size(); ++i) {
        // A paint with an a255 of 128 turns a coverage of 200 into 100 (100.39 rounded).
        const float scale = paints_[i].a255 / 255.0f;
        for (int a = 0; a < 256; ++a)
            alphas_[i][static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(
                std::min(static_cast<int>(static_cast<float>(a) * scale + 0.5f), 255));
    }
    // The bounds join the masks that have pixels and stay empty when there are none. They may run
    // past the screen, since DrawRows does the cutting.
    firstRow = endRow = firstColumn = endColumn = 0;
    bool any = false;
    for (const Placed& p : placed_) {
        if (!p.mask || p.mask->width <= 0 || p.mask->height <= 0) continue;
        const int bottom = p.top + p.mask->height, right = p.left + p.mask->width;
        firstRow = any ? std::min(firstRow, p.top) : p.top;
        endRow = any ? std::max(endRow, bottom) : bottom;
        firstColumn = any ? std::min(firstColumn, p.left) : p.left;
        endColumn = any ? std::max(endColumn, right) : right;
        any = true;
    }
}

void MaskBlit::DrawRows(const Rows& rows, int first, int end, ScanScratch&) const {
    const int width = rows.width;
    for (const Placed& p : placed_) {
        const GlyphMask* mask = p.mask.get();
        if (!mask) continue;
        const int r0 = std::max({first, p.top, 0}),
                  r1 = std::min({end, p.top + mask->height, rows.height});
        const int x0 = std::max(p.left, rows.left),
                  x1 = std::min({p.left + mask->width, width, rows.right});
        if (r0 >= r1 || x0 >= x1) continue;
        // p.paint is used as an index just as it stands, so it must be in range of the paints
        // given to the constructor.
        const Paint& paint = paints_[static_cast<std::size_t>(p.paint)];
        const std::array<std::uint8_t, 256>& alphas = alphas_[static_cast<std::size_t>(p.paint)];
        for (int row = r0; row < r1; ++row) {
            std::uint8_t* line = rows.Row(row);
            const std::uint8_t* src =
                mask->alpha.data() + static_cast<std::size_t>(row - p.top) * mask->width;
            for (int x = x0; x < x1; ++x) {
                const int alpha = alphas[src[x - p.left]];
                if (alpha > 0) Over(line + static_cast<std::size_t>(x) * 4, paint, alpha);
            }
        }
    }
}

}  // namespace engine::raster
