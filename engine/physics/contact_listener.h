#pragma once

namespace engine {

class Collider;
class Collider2D;
class GameObject;
class Rigidbody;
class Transform;

/// A contact between two solid colliders, as one side sees it. Valid within the callback.
struct Collision2D;

struct Collision {
    /// The other side's collider.
    Collider* collider = nullptr;
    /// This side's collider.
    Collider* thisCollider = nullptr;

    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

/// Implemented by components that want to hear about contacts, next to `Component`:
///
///     struct Door : engine::Component, engine::IContactListener {
///         void OnTriggerEnter(engine::Collider& other) override { ... }
///     };
///
/// Override only what you need. The physics step calls these after the fixed step's
/// `FixedUpdate`s, on every enabled component of an active object that implements the
/// interface, on the collider's object and (when different) on the object of its Rigidbody.
/// Per pair and fixed step: `Enter` in the step a contact begins, `Stay` in every later step
/// while it lasts, `Exit` in the step it ends, or at once when a collider of the pair is
/// disabled, deactivated or destroyed (see PhysicsSystem for which side then hears it). A pair with
/// a trigger on either side reports triggers, two solids report collisions. The other collider is
/// alive for the whole call.
///
/// A handler may do anything, including creating, deactivating and destroying objects (even
/// the other one, or its own) or disabling colliders; deliveries to components destroyed or
/// disabled meanwhile are skipped. Exceptions escaping a handler are logged at error level.
/// Objects a handler creates go to the active scene, as outside any component hook.
/// Refused inside a handler (it runs within the frame): `World::Step`, its `Run...` loops,
/// `LoadSceneNow` and `SetBuildList` (logged, nothing done).
///
/// Pairs of 2D colliders (collider_2d.h) report through the `...2D` hooks under the same rules;
/// a 2D and a 3D collider never make a pair.
class IContactListener {
public:
    virtual ~IContactListener() = default;

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
