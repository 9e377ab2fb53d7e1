#pragma once

#include "engine/base/math.h"

// Where the round's controls sit on its screen, in canvas units of the 1920 x 1080 reference (at
// 16:9 one unit is one pixel of a 1080p screen). Every control has a place of its own:
//
// - the top strip: "Leave", the hint and, under them, the round timer; the banner takes the top
//   right corner (720 x 113 at 1080p), so nothing of the strip reaches x 1200 above y 120;
// - the actions panel under the banner: the sabotages and the doors in three rows of two;
// - the bottom corners: the stick on the left, the kill button on the right with the vent's
//   enter and exit buttons beside it; the vent arrows at the bottom centre.
//
// The ship's room labels are placed so none of them is under a control at the round's start.
namespace hub_hunt::hunt_layout {

inline const engine::Color kPanelColor = engine::Color::FromRGB(20, 24, 40, 225);

// The top strip, anchored at the top left (positions are of the centre, y down is negative).
inline constexpr engine::Vector2 kLeaveCentre{114, -56};
inline constexpr engine::Vector2 kLeaveSize{180, 80};
inline constexpr engine::Vector2 kHintCentre{702, -56};
inline constexpr engine::Vector2 kHintSize{948, 80};
inline constexpr int kHintFont = 28;
// The timer, anchored at the top centre.
inline constexpr engine::Vector2 kTimerCentre{0, -140};
inline constexpr engine::Vector2 kTimerSize{960, 32};

// The actions panel, anchored at the top right, and its buttons from the panel's centre.
inline constexpr engine::Vector2 kActionsCentre{-226, -316};
inline constexpr engine::Vector2 kActionsSize{420, 296};
inline constexpr engine::Vector2 kActionButton{190, 80};
inline constexpr int kActionFont = 28;
/// The place of action `cell` (0 to 5, row by row, two to a row).
constexpr engine::Vector2 ActionCell(int cell) {
    return {cell % 2 == 0 ? -100.0f : 100.0f, 100.0f - 100.0f * static_cast<float>(cell / 2)};
}

// The vent's buttons, anchored at the bottom right, left of the kill button.
inline constexpr engine::Vector2 kVentEnterCentre{-520, 330};
inline constexpr engine::Vector2 kVentExitCentre{-520, 130};

}  // namespace hub_hunt::hunt_layout
