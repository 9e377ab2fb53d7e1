#pragma once

#include <deque>

#include "engine/base/math.h"
#include "engine/render/renderer.h"

namespace engine {

/// A fading line behind a moving object: the object's world positions of the last `time`
/// seconds of game time, drawn through the main camera from the oldest (transparent) to the
/// newest (`color`), `width` world units wide.
///
/// While `emitting` it records the object's position once a frame, after the `LateUpdate`s that
/// come before it (so a position set in `Update` or earlier shows at once); points older than
/// `time` drop out whether it emits or not, so a trail that stops emitting fades away. The newest
/// point follows the object until it is `minVertexDistance` away from the one before, and then a
/// new one begins. Switching the component off or deactivating the object keeps the points (and
/// stops their ageing out); `Clear` forgets them. Headless worlds record the same points and draw
/// nothing.
class TrailRenderer : public Renderer {
public:
    bool emitting = true;
    /// Seconds a point stays on the trail.
    float time = 0.5f;
    float width = 0.2f;
    Color color = Color::white();
    float minVertexDistance = 0.05f;

    struct Point {
        Vector3 position;
        double time = 0;  // game time it was recorded at
    };
    /// Oldest first.
    const std::deque<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

protected:
    void LateUpdate() override;

private:
    std::deque<Point> points_;
};

}  // namespace engine
