#pragma once

#include "engine/engine.h"

namespace arcade {

/// On each chunk template of the runner: where a new chunk of this kind sits from the exit of
/// the one before, along its own axes. The chunk's child 0 is its exit.
class ChunkData : public engine::Component {
public:
    float x = 0;
    float z = 0;
};

}  // namespace arcade
