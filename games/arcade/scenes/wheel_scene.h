#pragma once

#include "engine/object/scene.h"

namespace arcade {

/// "Fortune Wheel": the prize wheel under its pointer, the header, the row of totals, the turn
/// button with its price, the prize popup and the panel for a wallet too short to pay.
void BuildWheelScene(engine::Scene& scene);

/// The wheel's layout, shared with the tests.
namespace wheel_layout {
inline constexpr float kWheelY = -60;
inline constexpr float kWheelRadius = 330;
/// Where each slice's "PinPoint" and the pointer's trigger lie from the wheel's centre.
inline constexpr float kPinRadius = 300;
}  // namespace wheel_layout

}  // namespace arcade
