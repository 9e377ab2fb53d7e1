#pragma once

#include <vector>

#include "engine/render/fill_mask.h"
#include "engine/render/occlusion.h"

namespace engine::raster {

/// Working memory of one drawing pass (one thread), kept between rows and frames.
struct ScanScratch {
    std::vector<float> coverage;
    std::vector<float> steps;
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> crossings;
    struct Run {
        int first, end;
    };
    std::vector<Run> runs;
    std::vector<MaskRun> maskRuns;
    std::vector<float> distances;
    Occlusion occlusion;
};

}  // namespace engine::raster
