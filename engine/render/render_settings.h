#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"

namespace engine {

class Scene;

/// How a scene's world lies on the screen: 2D scenes over x and y; 3D scenes seen from above,
/// over x (to the right) and z (up the screen), y being the height toward the viewer.
enum class Projection { Plane2D, TopDown3D };

/// The drawing settings of one scene. A scene without any draws as `Projection::Plane2D`; with
/// several, the first one made counts. The render pass and cameras read it on every call, so a
/// change shows in the next frame.
class RenderSettings : public Component {
public:
    Projection projection = Projection::Plane2D;

    static Projection ProjectionOf(const Scene& scene);
    /// Adds an object "RenderSettings" with the given projection to `scene` (for scene builders).
    static RenderSettings& AddTo(Scene& scene, Projection projection);

    /// A world point in the plane that `projection` draws.
    static Vector2 ToPlane(const Vector3& world, Projection projection);
    /// The coordinate along the axis the plane hides (z for 2D, y for top-down).
    static float DepthOf(const Vector3& world, Projection projection);
    static Vector3 FromPlane(Vector2 plane, float depth, Projection projection);
    /// A point given in plane coordinates as a local 3D offset (x,y,0 or x,0,y).
    static Vector3 PlaneOffset(Vector2 plane, Projection projection) {
        return FromPlane(plane, 0, projection);
    }
};

}  // namespace engine
