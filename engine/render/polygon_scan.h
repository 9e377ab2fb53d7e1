#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/render/paint.h"
#include "engine/render/scan_scratch.h"

namespace engine::raster {

/// A polygon in screen pixels (origin lower-left, y up), filled by the non-zero rule with four
/// sub-rows per row, and its outline of `outlineWidth` centred on the edges. Each row is worked
/// out on its own, so any split of the rows between passes gives the same pixels.
class PolygonScan {
public:
    PolygonScan(std::vector<Vector2> points, float outlineWidth);

    void FillRow(const Rows& rows, int row, const Paint& paint, ScanScratch& scratch) const;
    void OutlineRow(const Rows& rows, int row, const Paint& paint, ScanScratch& scratch) const;

private:
    float DistanceToEdges(Vector2 p) const;

    std::vector<Vector2> points_;
    float half_;
};

}  // namespace engine::raster
