#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/shape_scan.h"

namespace engine::raster {

/// A stretch of a row's columns that a fill keeps wholly (`partial` false) or in part (each
/// pixel worked out with `FillMask::At`).
struct MaskRun {
    int first = 0;
    int end = 0;
    bool partial = false;
};

/// Which part of an item's local rectangle (centred on the origin, half size hw x hh) a fill
/// keeps. Radial fills compare a point's direction from the pivot with the sweep's first and
/// last directions by cross products; only pixels near the cut or the pivot take the 4x4 samples
/// that smooth the cut edge.
class FillMask {
public:
    FillMask(const DrawFill& fill, float hw, float hh);

    /// Everything shows: no fill, or a full one.
    bool none() const { return kind_ == FillKind::None || amount_ >= 1; }
    /// Nothing shows.
    bool empty() const { return kind_ != FillKind::None && amount_ <= 0; }

    /// Coverage (0..1) of the pixel whose centre is at local (u, v).
    float At(Vector2 q) const;

    /// The runs of `columns` that show, in order, for a row whose pixel centre of column x lies
    /// at local `at0 + step * x`: worked out from where the row crosses the cut, so only pixels
    /// near it need `At`. Appends to `out`.
    void Runs(Vector2 at0, Vector2 step, Span columns, std::vector<MaskRun>& out) const;

private:
    bool InSweep(float x, float y) const;
    void RadialRuns(Vector2 at0, Vector2 step, Span columns, std::vector<MaskRun>& out) const;

    FillKind kind_;
    int origin_;
    float hw_, hh_;
    float amount_ = 1;
    // Radial: the pivot, and the sweep turning counter-clockwise from `from_` by `sweep_`
    // degrees to `to_`.
    Vector2 pivot_;
    Vector2 from_{1, 0};
    Vector2 to_{1, 0};
    float sweep_ = 0;
};

}  // namespace engine::raster
