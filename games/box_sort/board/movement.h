#pragma once

#include "engine/base/object.h"

namespace box_sort {

class Box;
class Imposter;

/// One move made: the box the figure came from, the box it went to, and the figure.
struct Movement {
    Movement(engine::Ref<Box> currentBox_, engine::Ref<Box> targetBox_,
             engine::Ref<Imposter> imposter_)
        : currentBox(std::move(currentBox_)),
          targetBox(std::move(targetBox_)),
          imposter(std::move(imposter_)) {}

    engine::Ref<Box> currentBox;
    engine::Ref<Box> targetBox;
    engine::Ref<Imposter> imposter;
};

}  // namespace box_sort
