#pragma once

#include "engine/base/math.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace engine {

/// Spawns instances of templates and takes them back for reuse, so boards that are rebuilt often
/// do not make and destroy their pieces every time.
///
/// A template is known by its address: keep the `Prefab` alive (a field of a component, a static)
/// for as long as instances of it are spawned. The pool holds handles only; it owns nothing.
///
/// - `Spawn` reuses a despawned instance of the same template in the scene the new instance
///   would go to (the parent's scene, else the scene of the running component, else the active
///   scene), or makes a new one with `World::Instantiate` when there is none. The instance is
///   placed under `parent` (at its scene's root when none), at the world position and rotation,
///   and then activated: a new instance runs `Awake` and `OnEnable` as any copy does; a reused one
///   runs only `OnEnable` (its `Awake` ran when it was made). It is returned active.
/// - `Despawn` deactivates a spawned instance (its components run `OnDisable`; routines and tweens
///   on it stop) and moves it to the root of its scene, keeping its world position, so pieces
///   that stood inside one another come apart. Despawning something the pool did not spawn, or
///   spawned and already took back, logs a warning and changes nothing.
/// - `DespawnAll` despawns every spawned instance, in the order they were spawned.
/// - Instances belong to their scene: an instance destroyed with its scene (or by anyone) is
///   forgotten by the pool, spawned or not.
///
/// Hooks that run inside these calls (`Awake`, `OnEnable`, `OnDisable`) may spawn and despawn
/// too; `DespawnAll` takes back what was spawned when it began. Main thread only.
class ObjectPool {
public:
    static GameObject* Spawn(const Prefab& prefab, const Vector3& position,
                             const Quaternion& rotation, Transform* parent = nullptr);
    /// At the parent's origin (or the world origin), with no rotation.
    static GameObject* Spawn(const Prefab& prefab, Transform* parent = nullptr);

    /// True when `instance` was spawned and is now taken back.
    static bool Despawn(GameObject& instance);
    static void DespawnAll();

    /// Spawned by the pool and not taken back since.
    static bool IsSpawned(const GameObject& instance);
    /// Live spawned instances, of every template.
    static int SpawnedCount();
    /// Live instances of `prefab` that the pool knows, spawned or waiting for reuse.
    static int InstanceCount(const Prefab& prefab);
    /// Forgets every instance (tests; the instances stay as they are).
    static void Clear();
};

}  // namespace engine
