#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/engine.h"

namespace game_template {

/// Screen geometry and object-tree operations.
class GameHelper {
public:
    /// World point of the screen point (0, 90): the left edge, 90 pixels above the bottom, as
    /// the main camera sees it. Worked out again whenever the screen size or the main camera (its
    /// identity, place or size) changed since the last reading, so a turn of the screen is seen.
    /// The zero vector while there is no main camera.
    static engine::Vector3 bottomLeft();
    /// World point of the top-right screen corner, refreshed as `bottomLeft`.
    static engine::Vector3 topRight();
    /// The main camera's aspect (width / height) divided by 9 / 16; 1 without a main camera.
    static float GetRatio();

    /// Requests the destruction of every direct child's object (done at the end of the frame).
    static void DeleteAllChilds(engine::Transform& parent);
    /// Deactivates every direct child's object.
    static void HideAllChilds(engine::Transform& parent);
    /// Destroys every direct child's object at once.
    static void DeleteDestroyImmediateAllChilds(engine::Transform& parent);

    /// `value` rounded to `digits` decimals, halves to the even neighbour (2.5 gives 2, 3.5 gives
    /// 4, 1.25 to one digit gives 1.2).
    static float Round(float value, int digits);

    /// Every object of the active scene: each root in order, then its descendants depth first.
    static std::vector<engine::GameObject*> GetAllObjectsInScene();

    /// The margin above the bottom edge of `bottomLeft`, in pixels.
    static constexpr float kBottomMargin = 90;

private:
    static void Refresh();
};

}  // namespace game_template
