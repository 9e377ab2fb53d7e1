/*
 * Finds which projection a scene uses and converts points between the world and the plane drawn.
 * ToPlane and DepthOf split a point into plane position and hidden coordinate, and FromPlane joins
 * them again, so the three must agree on the axes.
 */
#include "engine/render/render_settings.h"

#include "engine/object/found_components.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"

namespace engine {

Projection RenderSettings::ProjectionOf(const Scene& scene) {
    thread_local FoundComponents<RenderSettings> settings;
    // The search covers the whole world, so settings of other scenes are skipped by comparing
    // scene addresses.
    for (RenderSettings* s : settings.Of(scene.world()))
        if (&s->gameObject().scene() == &scene) return s->projection;
    return Projection::Plane2D;
}

RenderSettings& RenderSettings::AddTo(Scene& scene, Projection projection) {
    auto* settings = scene.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
    settings->projection = projection;
    return *settings;
}

Vector2 RenderSettings::ToPlane(const Vector3& world, Projection projection) {
    return projection == Projection::TopDown3D ? Vector2{world.x, world.z}
                                               : Vector2{world.x, world.y};
}

float RenderSettings::DepthOf(const Vector3& world, Projection projection) {
    return projection == Projection::TopDown3D ? world.y : world.z;
}

// With TopDown3D, plane (2, 5) at depth 1 becomes (2, 1, 5), which ToPlane and DepthOf split back.
Vector3 RenderSettings::FromPlane(Vector2 plane, float depth, Projection projection) {
    return projection == Projection::TopDown3D ? Vector3{plane.x, depth, plane.y}
                                               : Vector3{plane.x, plane.y, depth};
}

}  // namespace engine
