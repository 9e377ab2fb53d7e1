#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_pairs.h"

namespace engine {

class Body;
class CapsuleCollider;
class GameObject;
class Rigidbody;
class SphereCollider;
class Transform;
class World;

/// Per-world physics settings; read at each step and query.
struct PhysicsSettings {
    /// Whether queries hit triggers when they ask for `QueryTriggerInteraction::UseGlobal`.
    bool queriesHitTriggers = true;
    /// A pair of colliders reports contacts only when at least one side has a Rigidbody. Off:
    /// every overlapping pair reports (two static walls included).
    bool contactsNeedRigidbody = true;
    /// `Debug::DrawLine` and `DrawRay` record lines only while this is on.
    bool debugLines = false;
    /// Added to the velocity of every dynamic body that uses gravity, per second.
    Vector3 gravity{0, -9.81f, 0};
    /// The same for dynamic 2D bodies, times their `gravityScale`.
    Vector2 gravity2D{0, -9.81f};
    /// Two solids of which one is a dynamic body are in contact while they are closer than
    /// this, so a body resting on a floor or pressed against another keeps its contact after
    /// being pushed out to the touching point. Pairs without a dynamic body must overlap.
    float contactSkin = 0.01f;
    /// Passes of the push-apart over the overlapping pairs of a step (more settle piles better).
    int solverIterations = 8;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// A line recorded by `Debug::DrawLine`, shown until `expiresAt` (unscaled seconds) and at
/// least in the frame it was drawn.
struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    double expiresAt = 0;
    std::uint64_t frame = 0;
};

/// The physics of one world: the colliders taking part, their contacts and the queries.
///
/// Installed once per world (`Physics::Install`, or by the first collider that is enabled); it
/// then runs `Step` in the world's Physics phase, once per fixed step after the `FixedUpdate`s.
/// Everything is main-thread and deterministic: colliders are visited in creation order.
///
/// A step runs in three stages, none of which runs game code before the last:
///  1. the dynamic bodies move (see rigidbody.h): forces, gravity and drag change their velocity,
///     they move by it (in shorter sub-steps when a body would pass more than half its own size),
///     and overlapping solids are pushed apart along their contact normal, pair by pair in
///     creation order, `solverIterations` times;
///  2. every pair in contact is found (sort and sweep on x, then exact shape tests; a pair of
///     solids with a dynamic body counts within `contactSkin`);
///  3. the contact book (contact_pairs.h) delivers, in this order, the ends of contacts that
///     stopped, then the begins and stays of the others, each pair in creation order of its
///     colliders (see contact_listener.h).
///
/// A contact also ends, at once and inside the call that caused it, when one of its colliders
/// leaves: its component is disabled, its object is deactivated or destroyed (a scene unload
/// included). `Exit` then goes to both sides, except to the side of a collider being destroyed;
/// as always only active components hear it, so a deactivated side hears nothing. Nothing is
/// delivered to components of a scene being unloaded. A collider that comes back begins its
/// contacts again at the next step.
///
/// The 2D colliders and bodies take part in the same step as flat shapes in the plane z = 0 (see
/// collider_2d.h): a pair is made only of two colliders of one kind, and only a body of that kind
/// owns a collider. The queries below are 3D: they never see a 2D collider.
///
/// Queries see every collider where its transform is at the moment of the query. Each query
/// first checks every collider's cached world shape against its transform chain and fields
/// (cheap compares; only what changed is computed again), then asks a grid over the shapes for
/// the colliders near it; the answers are those of testing every collider.
class PhysicsSystem {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// Made only by `Of`.
    struct Private;
    PhysicsSystem(World& world, const Private&);
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The world's physics, installed when missing. It lives as long as the world.
    static PhysicsSystem& Of(World& world);
    /// The world's physics, or nullptr when nothing installed it.
    static PhysicsSystem* Find(const World& world);

    PhysicsSettings settings;
    World& world() const { return *world_; }

    /// One physics step (the Physics hook calls it; tests of contacts may call it directly).
    void Step();
    std::uint64_t stepCount() const { return steps_; }

    /// Enabled colliders on active objects, in creation order.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    /// Enabled bodies (3D and 2D) on active objects, in creation order.
    const std::vector<Body*>& bodies() const { return bodies_; }
    int contactCount() const { return contacts_.size(); }
    bool InContact(const Collider& a, const Collider& b) const { return contacts_.InContact(a, b); }

    // ---- queries (see physics.h) --------------------------------------------------------------
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance, int layerMask,
                                      QueryTriggerInteraction triggers,
                                      const GameObject* ignore) const;
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers,
                                       const GameObject* ignore) const;
    std::vector<Collider*> Overlap(const WorldShape& shape, int layerMask,
                                   QueryTriggerInteraction triggers,
                                   const GameObject* ignore) const;
    Vector3 MoveAndSlide(Transform& mover, const WorldShape& body, const Vector3& motion,
                         int layerMask) const;

    // ---- debug lines ----------------------------------------------------------------------------
    void AddLine(const Vector3& start, const Vector3& end, const Color& color, float duration);
    /// The lines to show this frame.
    std::vector<DebugLine> Lines() const;
    void ClearLines() { lines_.clear(); }

    // ---- used by Collider and Rigidbody
    // -----------------------------------------------------------
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void AddBody(Body& body);
    void RemoveBody(Body& body);

private:
    using Book = ContactPairs<Collider>;

    bool HitsTriggers(QueryTriggerInteraction q) const;
    bool Passes(const Collider& c, int layerMask, QueryTriggerInteraction q,
                const GameObject* ignore) const;
    /// Brings every cached shape up to date, and for a query the grid with them (built again
    /// when stale). Runs at the start of each query and step; no game code runs inside.
    void Sync(bool forQuery) const;
    /// Whether a query at these points walks the grid (false: it tests every collider).
    bool UseGrid(const Vector3& a, const Vector3& b) const;
    /// Colliders whose grid cells meet `region`, and the loose ones, in creation order.
    const std::vector<std::uint32_t>& Near(const Bounds& region) const;
    /// Who hears `c`'s contacts and its Rigidbody, looked up again only after a change of the
    /// transforms from `c` to the root or of their components.
    static Collider::Hearers& HearersOf(Collider& c);
    enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule, Other };
    static bool FieldsChanged(const Collider& c, ShapeKind kind, Collider::ShapeKey& key);
    /// Stage 1 of a step (see above); shapes_ is up to date before and stale after.
    void MoveBodies();
    /// Stage 2: the pairs in contact now, as the shapes are.
    void FindPairs(std::vector<Book::Found>& out);
    /// Calls the listeners of `self`'s side; stops early once `self` or `other` is gone, or once
    /// the contact no longer exists.
    void Deliver(Collider& self, Collider& other, ContactPhase phase, bool trigger,
                 const Book::Probe& probe);
    void PruneLines();

    World* world_;
    std::uint64_t steps_ = 0;
    std::vector<Collider*> colliders_;
    // Per collider (same order): what its world shape was last computed from, packed small
    // since each query checks them all, and the shapes themselves.
    struct Cached {
        Collider* collider;
        const Transform* transform;
        // The transform's local values and its parent's change stamp (0: none) then.
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        std::uint64_t parentStamp = 0;
        Collider::ShapeKey key;
        ShapeKind kind = ShapeKind::Other;
        bool computed = false;
        bool listed = false;  // the grid has the shape as it is now
    };
    mutable std::vector<Cached> cached_;
    struct ParentSeen {
        const Transform* parent = nullptr;
        std::uint64_t stamp = 0;
    };
    /// Whether `e`'s transform or parent changed since `e` last saw it; brings `e` up to date.
    static bool TransformChanged(Cached& e, ParentSeen& last);
    mutable std::vector<WorldShape> shapes_;
    mutable BroadPhase grid_;
    mutable bool gridStale_ = true;
    mutable std::vector<Bounds> boundsScratch_;
    mutable std::vector<std::uint32_t> nearScratch_;
    Book contacts_;
    std::vector<Body*> bodies_;
    // Scratch of the body stage (physics_bodies.cpp), kept between steps to save allocations.
    struct Mover {
        Body* body = nullptr;
        float inverseMass = 0;
        // The body's velocity while the stage works on it, written back at the end.
        Vector3 velocity;
        Vector3 offset;
        // Half the smallest extent of its solid colliders: the longest safe move of a sub-step.
        float reach = 0;
        // Its colliders' indices, in moverColliders_.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    std::vector<Mover> movers_;
    std::vector<std::uint32_t> moverColliders_;
    std::vector<int> moverOf_;  // per collider: its mover, or -1 (static, kinematic, trigger)
    std::vector<WorldShape> work_;
    struct SolverPair {
        std::uint32_t p, q;
    };
    std::vector<SolverPair> solverPairs_;
    std::vector<DebugLine> lines_;
};

}  // namespace engine
