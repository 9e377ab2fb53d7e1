#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"
#include "engine/render/render_settings.h"

namespace engine {

class World;

/// An orthographic view of the world, centred on `viewCentre()` in its scene's plane (see
/// `RenderSettings`) and filling the whole screen. The view is always axis-aligned, +x to the
/// right; the camera's rotation only matters for a pitched camera seen from above (below).
/// Conversions read the current `Screen` size, so they agree with the frame being drawn; call
/// them from the main thread.
class Camera : public Component {
public:
    /// Half the height of the view, in world units.
    float orthographicSize = 5;
    /// What the screen is cleared to before the world is drawn.
    Color backgroundColor = Color::FromRGB(49, 77, 121);

    /// The first enabled camera on an active object tagged "MainCamera", else the first enabled
    /// camera, in creation order; nullptr when there is none.
    static Camera* main();
    static Camera* MainOf(const World& world);

    Projection projection() const;
    /// The world point shown at the centre of the screen: the camera's position, except in a
    /// top-down scene for a camera whose forward axis points downward, where it is the point at
    /// which that axis meets the ground y = 0 (a camera behind and above a target, pitched at it,
    /// centres on the target).
    Vector3 viewCentre() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const;

    /// Screen pixels (origin lower-left) to a world point. `screen.z` is the distance in front of
    /// the camera: in 2D the result's z is the camera's z plus it, seen from above its y is the
    /// camera's height minus it.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// A world point to screen pixels; z is its distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// A point of the projection's plane to screen pixels.
    Vector2 PlaneToScreen(Vector2 plane) const;
};

}  // namespace engine
