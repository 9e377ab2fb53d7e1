#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace game_template {

/// Screen geometry and object-tree operations.
class GameHelper {
public:
    /// World point of the screen point (0, 90): the left edge, 90 pixels above the bottom, as
    /// the main camera sees it: the one of the scene whose component asks (tagged "MainCamera",
    /// else its first camera), so a scene loaded beside another measures its own view; the
    /// world's main camera when that scene has none. Worked out again whenever the screen size
    /// or that camera (its identity, place or size) changed since the last reading, so a turn of
    /// the screen is seen. The zero vector while there is no camera.
    static engine::Vector3 bottomLeft();
    /// World point of the top-right screen corner, refreshed as `bottomLeft`.
    static engine::Vector3 topRight();
    /// That camera's aspect (width / height) divided by 9 / 16; 1 without a camera.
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

    /// The colour the engine's HTML colour parser reads from `hex` ("#RRGGBB", "#RRGGBBAA", the
    /// short forms or a colour name); opaque white for a text it cannot read.
    static engine::Color GetColorFromString(std::string_view hex);

    /// When `image` has a sprite (its name is in the sprite table): sets its rectangle's size to
    /// `maxWidth` wide and as tall as the sprite's height to width makes it. Else nothing.
    static void SetSizeFollowWidth(engine::Image& image, float maxWidth);
    /// When `image` has a sprite: `maxHeight` tall and as wide as the sprite's proportions make
    /// it. Else nothing.
    static void SetSizeFollowHeight(engine::Image& image, float maxHeight);
    /// A uniform scale: twice the screen's width over its height (worked through the camera's
    /// orthographic size, in double precision) divided by the width of `renderer`'s sprite. The
    /// unit scale when there is no camera or the renderer has no sprite of some width.
    static engine::Vector3 GetSizeScaleOfSprite(const engine::SpriteRenderer& renderer);

    /// The margin above the bottom edge of `bottomLeft`, in pixels.
    static constexpr float kBottomMargin = 90;

private:
    static void Refresh();
};

}  // namespace game_template
