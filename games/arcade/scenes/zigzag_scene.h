#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/object/scene.h"

namespace arcade {

/// "ZigZag", seen from above and behind: the sphere rolling along a path of chunks.
void BuildZigZagScene(engine::Scene& scene);

/// A chunk of the runner's path in whole tiles of one unit: a run along z from the chunk's
/// origin, then a run along x at its end (either may be empty), pickups on tiles, and the exit on
/// the last tile. Each new chunk sits one tile on in x from the exit before.
struct ChunkShape {
    int zTiles = 0;  // tiles (0, 0) .. (0, zTiles - 1)
    int xTiles = 0;  // tiles (1, z) .. (xTiles, z) with z the last of the z run (or 0)
    std::vector<engine::Vector2> pickups;  // tile (x, z)
};

/// Lays the tiles, pickups and exit of `shape` under `chunk` (its `ChunkData` is set apart).
void BuildChunk(engine::GameObject& chunk, const ChunkShape& shape);

/// The shapes of the chunk templates and of the chunks the scene lays before the start.
const std::vector<ChunkShape>& ChunkTemplates();
const std::vector<ChunkShape>& StartChunkShapes();

}  // namespace arcade
