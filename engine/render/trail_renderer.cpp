#include "engine/render/trail_renderer.h"

#include "engine/object/transform.h"
#include "engine/object/world.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = world().time().time;
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (!emitting) return;
    const Vector3 here = transform().position();
    // Two points closer than the least distance: the newer one stands for both.
    if (points_.size() >= 2 &&
        Vector3::Distance(points_[points_.size() - 2].position, here) < minVertexDistance) {
        points_.back() = {here, now};
        return;
    }
    points_.push_back({here, now});
}

}  // namespace engine
