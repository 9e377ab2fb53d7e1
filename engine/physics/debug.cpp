/*
 * Hands debug lines and their on/off switch to the current world's physics system, which stores
 * them; the world is looked up anew on each call, and without one the calls do nothing or return
 * an empty result.
 */
#include "engine/physics/debug.h"

#include "engine/object/world.h"

namespace engine {

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    PhysicsSystem* physics = PhysicsSystem::Find(*world);
    if (physics) physics->AddLine(start, end, color, duration);
}

void Debug::DrawRay(const Vector3& start, const Vector3& direction, const Color& color,
                    float duration) {
    DrawLine(start, start + direction, color, duration);
}

bool Debug::enabled() {
    World* world = World::CurrentOrNull();
    PhysicsSystem* physics = world ? PhysicsSystem::Find(*world) : nullptr;
    return physics && physics->settings.debugLines;
}

void Debug::SetEnabled(bool on) {
    // Of creates the physics system when the world has none, unlike the Find in the other methods,
    // so the switch can be set before anything else has installed physics.
    if (World* world = World::CurrentOrNull()) PhysicsSystem::Of(*world).settings.debugLines = on;
}

std::vector<DebugLine> Debug::Lines() {
    World* world = World::CurrentOrNull();
    PhysicsSystem* physics = world ? PhysicsSystem::Find(*world) : nullptr;
    return physics ? physics->Lines() : std::vector<DebugLine>{};
}

void Debug::Clear() {
    World* world = World::CurrentOrNull();
    if (PhysicsSystem* physics = world ? PhysicsSystem::Find(*world) : nullptr)
        physics->ClearLines();
}

}  // namespace engine
