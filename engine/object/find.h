/*
 * Lets game code create, find and destroy objects without holding a world. Each function forwards
 * its arguments unchanged to World::Current(), asked anew on every call, so the same line acts on
 * whichever world is current at that moment. No state is kept here.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/world.h"

namespace engine {

// Object operations on the current world, as game code writes them.

/// A new empty object in the scene of the running component (or the active scene).
inline GameObject* NewGameObject(std::string name) {
    return World::Current().CreateObject(std::move(name));
}
inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return World::Current().Instantiate(prefab, parent);
}
inline GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
    return World::Current().Instantiate(prefab, position, rotation, parent);
}
// With the default delay of 0 the object stays queued until the end of the frame, and
// isQueuedForDeletion tells so meanwhile.
inline void Destroy(GameObject* object, double delay = 0) {
    World::Current().Destroy(object, delay);
}
inline void Destroy(Component* component, double delay = 0) {
    World::Current().Destroy(component, delay);
}
// Unlike Destroy, this leaves no queued phase: the object already counts as destroyed on return.
inline void DestroyImmediate(GameObject* object) {
    World::Current().DestroyImmediate(object);
}
inline void DestroyImmediate(Component* component) {
    World::Current().DestroyImmediate(component);
}
inline void DontDestroyOnLoad(GameObject& object) {
    World::Current().DontDestroyOnLoad(object);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
// Builds a new list on each call; per-frame look-ups of one type can keep a FoundComponents
// instead.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}
inline GameObject* Find(std::string_view nameOrPath) {
    return World::Current().Find(nameOrPath);
}
inline GameObject* FindWithTag(std::string_view tag) {
    return World::Current().FindWithTag(tag);
}
inline std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    return World::Current().FindGameObjectsWithTag(tag);
}

}  // namespace engine
