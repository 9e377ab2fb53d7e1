#pragma once

#include <memory>
#include <vector>

#include "engine/render/shape_scan.h"

namespace engine::raster {

class Primitive;

/// Which columns of a band of rows the opaque rectangles of a frame hide from whatever is drawn
/// before them: backgrounds and floors are mostly covered by what lies on them, and a pixel
/// that will be painted over whole need not be painted first. One per drawing pass.
class Occlusion {
public:
    /// Finds the primitives that cover whole columns of rows [first, end) opaquely.
    void Find(const std::vector<std::unique_ptr<Primitive>>& primitives, int first, int end,
              int width);
    /// Moves on to the primitive `index` (-1: the clear before them all); indices only grow.
    void Seek(int index);
    /// The parts of columns [from, to) that nothing drawn after the current primitive hides.
    const std::vector<Span>& Visible(int from, int to);

private:
    struct Cover {
        int index;
        Span columns;
    };
    std::vector<Cover> covers_;
    // hidden_[k]: the union of covers k and after, as ordered spans apart from each other.
    std::vector<std::vector<Span>> hidden_;
    std::size_t next_ = 0;  // the first cover after the current primitive
    std::vector<Span> visible_;
};

}  // namespace engine::raster
