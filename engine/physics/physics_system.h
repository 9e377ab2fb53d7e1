#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider;
class GameObject;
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
/// A step finds every overlapping pair (sort and sweep on x, then exact shape tests) and
/// delivers, in this order, the ends of contacts that stopped overlapping, then the begins and
/// stays of the others, each pair in creation order of its colliders (see contact_listener.h).
///
/// A contact also ends, at once and inside the call that caused it, when one of its colliders
/// leaves: its component is disabled, its object is deactivated or destroyed (a scene unload
/// included). `Exit` then goes to both sides, except to the side of a collider being destroyed;
/// as always only active components hear it, so a deactivated side hears nothing. Nothing is
/// delivered to components of a scene being unloaded. A collider that comes back begins its
/// contacts again at the next step.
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
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    bool InContact(const Collider& a, const Collider& b) const;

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

    // ---- used by Collider -----------------------------------------------------------------------
    void Add(Collider& collider);
    void Remove(Collider& collider);

private:
    struct Key {
        std::uint64_t lo;
        std::uint64_t hi;
        bool trigger;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Contact {
        Ref<Collider> a;  // the side with the lower instance id
        Ref<Collider> b;
        bool enteredA = false;
        bool enteredB = false;
    };
    enum class Kind { Enter, Stay, Exit };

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
    using ContactMap = std::map<Key, Contact>;
    struct Cursor {
        ContactMap::iterator it;
        std::uint64_t erasedAt = 0;
        bool found = false;
    };

    bool Find(const Key& key, Cursor& cursor);
    void Begin(const Key& key, Cursor& contact);
    void Continue(const Key& key, Cursor& contact);
    void End(const Key& key, const Contact& contact, bool toA, bool toB);
    /// Calls the listeners of `self`'s side; stops early once `self` or `other` is gone, or
    /// (given the `contact`) once the contact no longer exists.
    void Deliver(Collider& self, Collider& other, Kind kind, const Key& key, Cursor* contact);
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
    ContactMap contacts_;
    // Contacts erased by removals so far; a cursor from before looks its key up again.
    std::uint64_t erased_ = 0;
    std::vector<DebugLine> lines_;
};

}  // namespace engine
