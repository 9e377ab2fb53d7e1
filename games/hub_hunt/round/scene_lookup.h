#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"

namespace hunt {

// The round's parts find their collaborators by type within their own scene, so a second scene
// loaded beside the round (an additive one, the persistent one) never answers for it.

/// The first component of type T on an active object of `scene`, in creation order.
template <class T>
T* FindInScene(const engine::Scene& scene, bool includeInactive = false) {
    for (T* c : scene.world().FindObjectsOfType<T>(includeInactive))
        if (&c->scene() == &scene) return c;
    return nullptr;
}

/// Every component of type T on an active object of `scene`, in creation order.
template <class T>
std::vector<T*> FindAllInScene(const engine::Scene& scene, bool includeInactive = false) {
    std::vector<T*> out;
    for (T* c : scene.world().FindObjectsOfType<T>(includeInactive))
        if (&c->scene() == &scene) out.push_back(c);
    return out;
}

}  // namespace hunt
