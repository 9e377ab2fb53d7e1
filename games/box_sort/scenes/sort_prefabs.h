#pragma once

#include "engine/object/scene.h"

namespace box_sort {

/// The box template: a tall column of four slots ("Slot0".."Slot3", bottom first), the point
/// above it ("TopBox"), an outline shown while its top figure is lifted ("Effect"), a red flash
/// for a wrong move ("Wrong") and a collider for taps. Unscaled it is 3.2 x 12.2 units.
const engine::Prefab& BoxPrefab();
/// The figure template: a crewmate drawn in its skin's tint.
const engine::Prefab& ImposterPrefab();

/// Slots in a box, and their spacing in the box's units.
inline constexpr int kSlots = 4;
inline constexpr float kSlotSpacing = 2.9f;

}  // namespace box_sort
