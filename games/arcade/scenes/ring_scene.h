#pragma once

#include "engine/object/scene.h"

namespace arcade {

/// "GameCircle", seen from the side: the ring threaded on a scrolling track of tilted sticks.
void BuildRingScene(engine::Scene& scene);

/// The ring's layout, shared with the tests.
namespace ring_layout {
inline constexpr float kRingX = -500;
/// From the ring's centre to each of its two small colliders, and their radius.
inline constexpr float kRingReach = 90;
inline constexpr float kRingColliderRadius = 10;
inline constexpr float kStickThickness = 30;
/// The borders: a stick that scrolls out past x = -kBorderX is removed, one that clears
/// x = kBorderX lays the next.
inline constexpr float kBorderX = 1160;
inline constexpr float kBorderWidth = 200;
/// The top and bottom borders that turn the track back lie inside the view, 40 tall.
inline constexpr float kUpOrDownY = 420;
}  // namespace ring_layout

}  // namespace arcade
