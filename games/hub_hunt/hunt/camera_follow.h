#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/ui/rect.h"

namespace hunt {

/// Keeps its object at `offset` from `target` after everything has moved this frame. The round's
/// camera rides with the imposter this way rather than as its child, so hiding the imposter's
/// children (inside a vent) leaves the camera on.
///
/// With `area` set (a rectangle over world x and z) and a camera on the same object that looks
/// down on x and z, the view is kept inside the area: near an edge the camera stops following, so
/// the screen never shows what lies beyond the area. Along an axis where the view is larger than
/// the area the view is centred on it.
class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 offset{0, 10, 0};
    /// x from `area.x` to `area.x + area.width`, z from `area.y` to `area.y + area.height`.
    std::optional<engine::Rect> area;

    /// Moves at once, for a scene that has just been built.
    void Snap();

protected:
    void Start() override { Snap(); }
    void LateUpdate() override { Snap(); }
};

}  // namespace hunt
