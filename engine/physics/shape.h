#pragma once

#include <optional>

#include "engine/base/math.h"

namespace engine {

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 min;
    Vector3 max;

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    /// Strict: boxes that only touch do not intersect.
    bool Intersects(const Bounds& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y &&
               min.z < o.max.z && o.min.z < max.z;
    }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    void Encapsulate(const Bounds& o);
    Bounds Expanded(const Vector3& by) const { return {min - by, max + by}; }
};

enum class ShapeType { Sphere, Capsule, Box };

/// A collider's shape in world space. A sphere is a capsule whose segment has no length, so
/// spheres and capsules share every test.
struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    /// Box: center, rotation and half extents. Sphere and capsule: segment ends `a`, `b`.
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;
    Vector3 a, b;
    float radius = 0;
    Bounds bounds;

    static WorldShape Sphere(const Vector3& center, float radius);
    static WorldShape Capsule(const Vector3& a, const Vector3& b, float radius);
    static WorldShape Box(const Vector3& center, const Quaternion& rotation,
                          const Vector3& halfExtents);
};

/// Where a ray enters a shape: `distance` along the unit direction, the point and the outward
/// surface normal there.
struct ShapeHit {
    float distance;
    Vector3 point;
    Vector3 normal;
};

/// Exact, deterministic tests between the three shapes. Shapes that only touch (zero distance)
/// do not overlap, so a capsule standing on a floor is not in contact with it.
namespace shapes {

bool Overlap(const WorldShape& s, const WorldShape& t);
/// True when `p` lies inside the shape (its surface included).
bool Contains(const WorldShape& s, const Vector3& p);
/// The point of the shape nearest to `p` (`p` itself when inside).
Vector3 ClosestPoint(const WorldShape& s, const Vector3& p);
/// The first entry of the ray into the shape within `maxDistance`. `direction` is a unit
/// vector. A ray that starts inside the shape does not hit it.
std::optional<ShapeHit> Raycast(const WorldShape& s, const Vector3& origin,
                                const Vector3& direction, float maxDistance);
/// For a `mover` that overlaps `other` (any two shapes): the unit direction that pushes the mover
/// out of `other` and how far it must go (approximate for a round shape deep inside a box; for
/// two boxes, the axis of least overlap among their faces and edges). False when they do not
/// overlap.
bool Penetration(const WorldShape& mover, const WorldShape& other, Vector3& normal, float& depth);
/// The shape moved by `offset`.
WorldShape Translated(const WorldShape& s, const Vector3& offset);
/// Moves the shape by `offset` in place.
void Shift(WorldShape& s, const Vector3& offset);
/// The shape grown by `by` on every side (a box keeps its square corners), so that an overlap
/// with it means "closer than `by`".
WorldShape Inflated(const WorldShape& s, float by);

}  // namespace shapes
}  // namespace engine
