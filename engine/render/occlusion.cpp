/*
 * Works out which columns later opaque primitives will paint over, so earlier ones can skip them.
 * Find must run first for a band of rows; it unites the covers from the last to the first. Seek
 * then advances through the covers in drawing order, and Visible cuts a column range by the union
 * that is left.
 */
#include "engine/render/occlusion.h"

#include <algorithm>

#include "engine/render/primitives.h"

namespace engine::raster {

void Occlusion::Find(const std::vector<std::unique_ptr<Primitive>>& primitives, int first, int end,
                     int width) {
    covers_.clear();
    next_ = 0;
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        const Primitive& p = *primitives[i];
        Span columns;
        // A primitive counts only if it spans the whole band, since one answer serves all its
        // rows.
        if (p.firstRow > first || p.endRow < end || !p.Covers(first, end, columns)) continue;
        columns = columns.Within({0, width});
        if (!columns.empty()) covers_.push_back({static_cast<int>(i), columns});
    }
    if (hidden_.size() < covers_.size() + 1) hidden_.resize(covers_.size() + 1);
    // The entry past the last cover is the empty union from which the backward pass starts.
    hidden_[covers_.size()].clear();
    for (std::size_t k = covers_.size(); k-- > 0;) {
        const std::vector<Span>& after = hidden_[k + 1];
        std::vector<Span>& here = hidden_[k];
        here.clear();
        // The later union with this cover merged in, in order.
        Span add = covers_[k].columns;
        bool placed = false;
        for (const Span& s : after) {
            // Strict comparisons let touching spans merge: {0, 10} and {10, 20} become {0, 20}.
            if (s.end < add.first) {
                here.push_back(s);
            } else if (add.end < s.first) {
                if (!placed) here.push_back(add), placed = true;
                here.push_back(s);
            } else {
                add = {std::min(add.first, s.first), std::max(add.end, s.end)};
            }
        }
        if (!placed) here.push_back(add);
    }
}

void Occlusion::Seek(int index) {
    while (next_ < covers_.size() && covers_[next_].index <= index) ++next_;
}

const std::vector<Span>& Occlusion::Visible(int from, int to) {
    visible_.clear();
    if (from >= to) return visible_;
    if (next_ >= covers_.size()) {
        visible_.push_back({from, to});
        return visible_;
    }
    int at = from;
    // With {10, 30} and {50, 120} hidden, columns 0 to 100 leave {0, 10} and {30, 50}.
    for (const Span& s : hidden_[next_]) {
        if (s.end <= at) continue;
        if (s.first >= to) break;
        if (s.first > at) visible_.push_back({at, s.first});
        at = std::max(at, s.end);
        if (at >= to) break;
    }
    if (at < to) visible_.push_back({at, to});
    return visible_;
}

}  // namespace engine::raster
