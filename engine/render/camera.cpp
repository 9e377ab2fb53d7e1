/*
 * Picks the main camera of a world and converts points between the world and the screen. Both
 * directions go through the scene's projection plane: the view centre maps to the middle of the
 * screen and one scale serves both axes. Depth is handled apart from that, measured from the
 * camera's own position and not from the view centre.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/object/found_components.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/screen.h"

namespace engine {

Camera* Camera::main() {
    return MainOf(World::Current());
}

Camera* Camera::MainOf(const World& world) {
    // Asked for by every conversion to and from the screen: the cameras are found once.
    thread_local FoundComponents<Camera> cameras;
    // The fallback when no usable camera carries the tag; a tagged one ends the search at once.
    Camera* first = nullptr;
    for (Camera* c : cameras.Of(world)) {
        if (!c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Projection Camera::projection() const {
    return RenderSettings::ProjectionOf(scene());
}

Vector3 Camera::viewCentre() const {
    const Vector3 position = transform().position();
    if (projection() != Projection::TopDown3D) return position;
    const Vector3 forward = transform().forward();
    // Pointing level or up, the axis never meets the ground.
    if (!(forward.y < -1e-4f)) return position;
    // Scales the axis until its drop equals the camera's height: at y = 6 with forward (0, -0.6,
    // 0.8) the factor is 10, which lands on y = 0, 8 further along z.
    return position + forward * (position.y / -forward.y);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

float Camera::pixelsPerUnit() const {
    // A size of zero or less would fold the world into a point; keep it drawable.
    float size = std::max(orthographicSize, 1e-4f);
    // A screen 1080 pixels high with a size of 5 shows 10 units, so 108 pixels each.
    return static_cast<float>(pixelHeight()) / (2 * size);
}

Vector2 Camera::PlaneToScreen(Vector2 plane) const {
    Vector2 eye = RenderSettings::ToPlane(viewCentre(), projection());
    Vector2 half{pixelWidth() * 0.5f, pixelHeight() * 0.5f};
    return half + (plane - eye) * pixelsPerUnit();
}

// Undoes `PlaneToScreen`, then adds the depth that the plane lacks.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Projection p = projection();
    Vector3 position = transform().position();
    Vector2 eye = RenderSettings::ToPlane(viewCentre(), p);
    Vector2 half{pixelWidth() * 0.5f, pixelHeight() * 0.5f};
    Vector2 plane = eye + (Vector2{screen.x, screen.y} - half) / pixelsPerUnit();
    float eyeDepth = RenderSettings::DepthOf(position, p);
    // Seen from above, depth is height and shrinks away from the camera: from height 10, a
    // `screen.z` of 4 gives 6. `WorldToScreenPoint` turns this round, 10 - 6 = 4.
    float depth = p == Projection::TopDown3D ? eyeDepth - screen.z : eyeDepth + screen.z;
    return RenderSettings::FromPlane(plane, depth, p);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Projection p = projection();
    Vector2 s = PlaneToScreen(RenderSettings::ToPlane(world, p));
    float eyeDepth = RenderSettings::DepthOf(transform().position(), p);
    float depth = RenderSettings::DepthOf(world, p);
    return {s.x, s.y, p == Projection::TopDown3D ? eyeDepth - depth : depth - eyeDepth};
}

}  // namespace engine
