#pragma once

#include "engine/base/math.h"
#include "engine/render/draw_list.h"

namespace engine::raster {

/// Columns [first, end) of one row; empty when end <= first.
struct Span {
    int first = 0;
    int end = 0;

    bool empty() const { return end <= first; }
    /// This span inside `outer`, placed at `outer`'s start when nothing is left.
    Span Within(Span outer) const;
};

/// A rectangle with rounded corners (a capsule is one rounded along its shorter side) or an
/// ellipse, centred on `center` and turned counter-clockwise by `rotation` degrees. It gives the
/// signed distance of a point to its edge (negative inside; for ellipses a close estimate) and,
/// from the geometry alone, the columns of a row whose pixel centres are closer than a bound, so
/// a row is drawn as whole spans with the distance worked out only near the edges.
class ShapeGeometry {
public:
    ShapeGeometry(DrawShape shape, Vector2 center, Vector2 size, float rotation,
                  float cornerRadius);

    Vector2 center() const { return center_; }
    float halfWidth() const { return hw_; }
    float halfHeight() const { return hh_; }

    /// The point `d` (screen, relative to the centre) in the shape's own axes.
    Vector2 Local(Vector2 d) const { return {d.x * ca_ - d.y * sa_, d.x * sa_ + d.y * ca_}; }
    /// Signed distance of the local point `q` to the edge.
    float Distance(Vector2 q) const;

    /// How far above and below the centre rows cross only the straight sides of a rectangle that
    /// is upright or turned by quarter turns, with an outline `outline` wide inside its edge:
    /// there every row is cut alike and its pixels' distances do not change from row to row.
    /// Negative when no row is like that (ellipses, capsules across, turned shapes).
    float StraightReach(float outline) const;

    /// The columns (0..width) of the row whose pixel centres lie at screen height `y` and whose
    /// distance is below `bound`: `sure` gives only columns certainly below it, otherwise every
    /// column that may be.
    Span Columns(float y, float bound, bool sure, int width) const;

private:
    // Half the length of the part of a local axis line (at `across` from the centre along the
    // other axis) below `bound`; negative when the line misses.
    float HalfChord(bool alongU, float across, float bound, bool sure) const;
    // The same for the row through (screen, relative) height `dy` in any turn: [lo, hi] of dx.
    bool Chord(float dy, float bound, bool sure, float& lo, float& hi) const;
    float EllipseScale(float bound, bool sure) const;

    bool ellipse_;
    bool circle_;
    Vector2 center_;
    float hw_, hh_, r_;
    float ca_, sa_;  // cosine and sine of the turn back to the shape's axes
    enum class Axes { Along, Across, Turned } axes_;
};

}  // namespace engine::raster
