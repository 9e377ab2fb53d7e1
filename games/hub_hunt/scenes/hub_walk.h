#pragma once

#include <memory>

#include "engine/anim/anim.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/game_object.h"

// The hub's crewmember walking between the menu spot and the store spot, in the room seen from
// above: x to the right, z up the screen.
namespace hub_hunt::hub_walk {

inline constexpr engine::Vector3 kMenuSpot{-4.4f, 0, -0.9f};
inline constexpr engine::Vector3 kStoreSpot{2.9f, 0, -0.4f};
/// Where the camera looks in the menu and at the store (it follows a rig the walk moves).
inline constexpr engine::Vector3 kMenuView{0, 0, 0};
inline constexpr engine::Vector3 kStoreView{2.9f, 0, -0.25f};
inline constexpr float kWalkSeconds = 1.6f;

/// The walk's animator controller "HubPlayer": states "Menu", "RunToStore", "Store" and
/// "RunFromStore", moved on by the triggers "ToStore" and "FromStore". Its clips' pose functions
/// move the character (and `rig`, the camera's target, while it exists); its events raise the
/// footsteps ("StepSound"), the zoom block ("BlockZoomForCam", "UnBlockZoomForCam") and the walk's
/// two ends ("AnimationRunToStoreEnd", "AnimationRunFROMStoreEnd").
std::shared_ptr<engine::AnimatorController> WalkController(engine::Ref<engine::GameObject> rig);

}  // namespace hub_hunt::hub_walk
