/*
 * Builds spheres, capsules and oriented boxes in world space and answers overlap, containment,
 * closest point, ray and push-out questions about them. A sphere is a capsule whose two ends
 * coincide, so round shapes share one path as a segment plus a radius. Round pairs compare segment
 * distances, round against box measures a segment in the box's own space, and two boxes use
 * separating axes. Overlap and push-out check the stored bounds first, so code that moves or
 * resizes a shape must update its bounds too. Touching shapes do not overlap, but a point on a
 * surface is contained.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

void Bounds::Encapsulate(const Bounds& o) {
    min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
    max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    // Going through Capsule fills both ends, which the round code reads for spheres as well.
    return Capsule(center, center, radius);
}

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
    WorldShape s;
    // Coinciding ends have no axis, so the shape is typed as a sphere and rays skip the capsule's
    // side test.
    s.type = a == b ? ShapeType::Sphere : ShapeType::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = radius;
    Vector3 r{radius, radius, radius};
    s.bounds = {Vector3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} - r,
                Vector3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} + r};
    return s;
}

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation,
                           const Vector3& halfExtents) {
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    s.a = s.b = center;
    Vector3 ax = rotation * Vector3{halfExtents.x, 0, 0};
    Vector3 ay = rotation * Vector3{0, halfExtents.y, 0};
    Vector3 az = rotation * Vector3{0, 0, halfExtents.z};
    // The half size along a world axis is the sum of what the three rotated half edges reach along
    // it. A box with half extents of 1 turned 45 degrees about z gets about 0.707 + 0.707 + 0 =
    // 1.414 in x.
    Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
              std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    s.bounds = {center - e, center + e};
    return s;
}

namespace shapes {
namespace {

// Used mostly against squared lengths, where it stands for a length of about 0.0003; shorter
// segments are handled as points.
constexpr float kEps = 1e-7f;

float Axis(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void SetAxis(Vector3& v, int i, float value) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}

Vector3 ToLocal(const WorldShape& box, const Vector3& p) {
    return box.rotation.inverse() * (p - box.center);
}
Vector3 ToWorld(const WorldShape& box, const Vector3& local) {
    return box.rotation * local + box.center;
}

// std::clamp needs its lower limit not above its upper one, so half extents must not be negative.
// A point already inside comes back unchanged, which makes its distance to the box exactly 0.
Vector3 ClampToBox(const Vector3& local, const Vector3& h) {
    return {std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
            std::clamp(local.z, -h.z, h.z)};
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Avoids dividing by a length of zero; a sphere's equal ends take this way out.
    if (len2 <= kEps) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points of two segments (after Ericson, Real-Time Collision Detection 5.1.9).
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                           const Vector3& q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    // Points, and so spheres, have no usable direction: each degenerate case is split off before
    // its squared length would become a divisor.
    if (a <= kEps && e <= kEps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // This is the best s for the two endless lines, limited to the first segment. Parallel
            // lines give a denom near 0 and no single best s, so the start of the first segment is
            // taken and t follows from it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // t is the point of the second line nearest to the chosen s. If it falls outside 0 to
            // 1 it is clamped and s must be solved again for that fixed end, or the pair would no
            // longer be the closest one.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

struct SegmentBoxResult {
    float distSq;
    Vector3 local;  // point of the segment nearest the box, in box space
};

// The squared distance from a segment to a box is a convex, piecewise quadratic function of the
// segment parameter; its pieces change where the segment crosses a face plane. Each piece is
// minimised in closed form, so the result is exact.
SegmentBoxResult SegmentBox(const WorldShape& box, const Vector3& a, const Vector3& b) {
    // Working in box space makes the faces axis-aligned, so each axis can be treated separately.
    const Vector3 s = ToLocal(box, a);
    const Vector3 d = ToLocal(box, b) - s;
    const Vector3& h = box.halfExtents;
    // Room for the two ends plus at most two face crossings on each of three axes.
    std::array<float, 8> ts{};
    int n = 0;
    ts[n++] = 0;
    ts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        float di = Axis(d, i);
        // The segment runs along these two planes and never crosses them; dividing by di would
        // give huge or undefined parameters.
        if (std::fabs(di) <= kEps) continue;
        for (float plane : {-Axis(h, i), Axis(h, i)}) {
            float t = (plane - Axis(s, i)) / di;
            if (t > 0 && t < 1) ts[n++] = t;
        }
    }
    // The pieces below are neighbours in this list, so the crossings must be in ascending order.
    // At most eight entries make an insertion sort enough.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && ts[j - 1] > ts[j]; --j) std::swap(ts[j - 1], ts[j]);
    SegmentBoxResult best{std::numeric_limits<float>::infinity(), s};
    auto consider = [&](float t) {
        Vector3 p = s + d * t;
        float dist = (p - ClampToBox(p, h)).sqrMagnitude();
        // Strictly less keeps the first of equal candidates, so a segment that starts inside the
        // box reports its start.
        if (dist < best.distSq) best = {dist, p};
    };
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = ts[k], t1 = ts[k + 1];
        // No face plane is crossed within a piece, so the side its midpoint lies on holds for all
        // of it.
        float mid = 0.5f * (t0 + t1);
        // On this piece each axis is below, inside or above the box: (k0 + di t)^2 or 0.
        float qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            float si = Axis(s, i), di = Axis(d, i), hi = Axis(h, i);
            float pm = si + di * mid;
            if (pm >= -hi && pm <= hi) continue;
            // Take half extents of 1 and a local segment from (-3, 2, 0) to (1, 2, 0). It crosses
            // x = -1 at 0.5, and on the first piece x gives k0 = -2, so qa = 16 and qb = -16. The
            // minimum is at 16 / 32 = 0.5, the point (-1, 2, 0), with squared distance 1.
            float k0 = pm < -hi ? si + hi : si - hi;
            qa += di * di;
            qb += 2 * k0 * di;
        }
        // With qa near 0 the distance hardly changes along the piece, so its start will do.
        // Otherwise the parabola's lowest point may lie outside the piece and is clamped to it.
        float t = qa > kEps ? std::clamp(-qb / (2 * qa), t0, t1) : t0;
        consider(t);
        consider(t0);
        consider(t1);
    }
    return best;
}

bool BoxBox(const WorldShape& A, const WorldShape& B) {
    // Separating axis test of two oriented boxes (after Ericson 4.4.1), strict.
    Vector3 a[3] = {A.rotation * Vector3::right(), A.rotation * Vector3::up(),
                    A.rotation * Vector3::forward()};
    Vector3 b[3] = {B.rotation * Vector3::right(), B.rotation * Vector3::up(),
                    B.rotation * Vector3::forward()};
    float ea[3] = {A.halfExtents.x, A.halfExtents.y, A.halfExtents.z};
    float eb[3] = {B.halfExtents.x, B.halfExtents.y, B.halfExtents.z};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R holds B's axes expressed in A's, so the later tests need only these products and
            // not the world vectors.
            R[i][j] = Vector3::Dot(a[i], b[j]);
            AbsR[i][j] = std::fabs(R[i][j]);
        }
    Vector3 tw = B.center - A.center;
    float t[3] = {Vector3::Dot(tw, a[0]), Vector3::Dot(tw, a[1]), Vector3::Dot(tw, a[2])};
    // On each face axis of A the boxes are apart when the centre distance reaches the sum of their
    // half widths. Aligned boxes with half extents of 1 and centres 2 apart give 2 >= 1 + 1, so
    // touching is no overlap.
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) >= ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >= ra + eb[j]) return false;
    }
    // Edge axes come from cross products that vanish for parallel edges; a small slack keeps
    // those near-zero axes from separating boxes that the face axes found overlapping.
    for (auto& row : AbsR)
        for (float& v : row) v += 1e-6f;
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of edge i of A and edge j of B, left unnormalised.
            // Both radii and the distance carry the same scale, so the comparison still holds.
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            float dist = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (dist >= ra + rb) return false;
        }
    }
    return true;
}

// The axis of least overlap of two oriented boxes, turned to push A out of B.
bool BoxBoxPenetration(const WorldShape& A, const WorldShape& B, Vector3& normal, float& depth) {
    const Vector3 a[3] = {A.rotation * Vector3::right(), A.rotation * Vector3::up(),
                          A.rotation * Vector3::forward()};
    const Vector3 b[3] = {B.rotation * Vector3::right(), B.rotation * Vector3::up(),
                          B.rotation * Vector3::forward()};
    const Vector3 t = B.center - A.center;
    // Half the width of a box seen along l. It is a true length only for a unit l, which is why
    // tryAxis normalises first.
    auto reach = [](const Vector3 axes[3], const Vector3& h, const Vector3& l) {
        return h.x * std::fabs(Vector3::Dot(axes[0], l)) +
               h.y * std::fabs(Vector3::Dot(axes[1], l)) +
               h.z * std::fabs(Vector3::Dot(axes[2], l));
    };
    float least = std::numeric_limits<float>::infinity();
    Vector3 best;
    auto tryAxis = [&](Vector3 l, float bias) {
        const float len = l.magnitude();
        // True means "not separated, go on"; false ends the whole search.
        if (len < 1e-5f) return true;  // parallel edges: no axis of their own
        l = l / len;
        const float overlap =
            reach(a, A.halfExtents, l) + reach(b, B.halfExtents, l) - std::fabs(Vector3::Dot(t, l));
        if (overlap <= 0) return false;
        // Face axes win ties with edge axes, so resting boxes are pushed straight out.
        if (overlap * bias < least) {
            least = overlap * bias;
            // t points from A to B, so the normal is turned against it to move A away from B.
            best = Vector3::Dot(t, l) > 0 ? -l : l;
        }
        return true;
    };
    for (const Vector3& l : a)
        if (!tryAxis(l, 1)) return false;
    for (const Vector3& l : b)
        if (!tryAxis(l, 1)) return false;
    for (const Vector3& x : a)
        for (const Vector3& y : b)
            if (!tryAxis(Vector3::Cross(x, y), 1.05f)) return false;
    normal = best;
    // The depth along the chosen axis, without the bias.
    depth = reach(a, A.halfExtents, best) + reach(b, B.halfExtents, best) -
            std::fabs(Vector3::Dot(t, best));
    return true;
}

bool IsRound(const WorldShape& s) {
    return s.type != ShapeType::Box;
}

// Solves t * t + 2 * b * t + cc = 0, which holds only for a unit direction d. For radius 1 at the
// origin and a ray from (-3, 0, 0) along +x, b = -3, cc = 8 and disc = 1, so the hit is at t = 3 -
// 1 = 2.
std::optional<ShapeHit> RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = m.sqrMagnitude() - r * r;
    // The origin is outside and the ray heads away from the centre, so both roots would lie behind
    // it.
    if (cc > 0 && b > 0) return std::nullopt;
    float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    float t = std::max(-b - std::sqrt(disc), 0.0f);
    Vector3 p = o + d * t;
    // A sphere of radius 0 has no surface direction, so its normal faces back along the ray.
    Vector3 n = r > 0 ? (p - c) / r : -d;
    return ShapeHit{t, p, n.normalized()};
}

std::optional<ShapeHit> RayCapsule(const WorldShape& s, const Vector3& o, const Vector3& d) {
    // The first entry into the union of the side and the two end spheres; the origin is
    // outside all three, so it is the nearest of the three entries.
    std::optional<ShapeHit> best = RaySphere(s.a, s.radius, o, d);
    auto keep = [&best](const std::optional<ShapeHit>& h) {
        if (h && (!best || h->distance < best->distance)) best = h;
    };
    keep(RaySphere(s.b, s.radius, o, d));
    Vector3 ba = s.b - s.a, oa = o - s.a;
    float baba = ba.sqrMagnitude(), bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
    float rdoa = Vector3::Dot(d, oa), oaoa = oa.sqrMagnitude();
    float qa = baba - bard * bard;
    // qa shrinks to 0 as the ray turns parallel to the axis. Such a ray enters only through an end
    // sphere, and the quadratic would divide by almost nothing.
    if (baba > kEps && qa > kEps * baba) {
        // The linear term is stored halved, so the discriminant and the root need no factors of 4
        // and 2.
        float qb = baba * rdoa - baoa * bard;
        float qc = baba * oaoa - baoa * baoa - s.radius * s.radius * baba;
        float h = qb * qb - qa * qc;
        if (h >= 0) {
            float t = (-qb - std::sqrt(h)) / qa;
            float y = baoa + t * bard;
            // y is the position along the axis times its length, so 0 to baba spans the segment.
            // Beyond it the endless cylinder is not part of the capsule and the end spheres
            // decide.
            if (t >= 0 && y > 0 && y < baba) {
                Vector3 p = o + d * t;
                Vector3 axisPoint = s.a + ba * (y / baba);
                keep(ShapeHit{t, p, (p - axisPoint).normalized()});
            }
        }
    }
    return best;
}

// Cuts the ray against the pair of face planes on each axis and keeps the latest entry and the
// earliest exit. It hits only while the entry does not come after the exit.
std::optional<ShapeHit> RayBox(const WorldShape& s, const Vector3& o, const Vector3& d) {
    Vector3 lo = ToLocal(s, o), ld = s.rotation.inverse() * d;
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        float oi = Axis(lo, i), di = Axis(ld, i), hi = Axis(s.halfExtents, i);
        // Parallel to these two faces: the ray either misses for good or is between them all
        // along, so this axis limits nothing.
        if (std::fabs(di) < 1e-12f) {
            if (oi < -hi || oi > hi) return std::nullopt;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        // Going up the axis the ray enters through the negative face, hence -1. The swap below
        // means it runs down the axis and enters through the positive one.
        float sign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // A negative entry means that the box is behind the origin or around it; neither is a hit.
    if (enterAxis < 0 || tmin < 0 || tmax < 0) return std::nullopt;
    Vector3 n;
    SetAxis(n, enterAxis, enterSign);
    return ShapeHit{tmin, o + d * tmin, s.rotation * n};
}

}  // namespace

// Orientation and size do not change, so the bounds can be moved instead of computed again. Shift
// does the same in place, and both must cover every field that holds a position.
WorldShape Translated(const WorldShape& s, const Vector3& offset) {
    WorldShape t = s;
    t.center += offset;
    t.a += offset;
    t.b += offset;
    t.bounds = {s.bounds.min + offset, s.bounds.max + offset};
    return t;
}

bool Overlap(const WorldShape& s, const WorldShape& t) {
    if (!s.bounds.Intersects(t.bounds)) return false;
    if (IsRound(s) && IsRound(t)) {
        Vector3 c1, c2;
        ClosestSegmentSegment(s.a, s.b, t.a, t.b, c1, c2);
        float r = s.radius + t.radius;
        // Comparing squares saves a square root. Radii of 1 and 0.5 at distance 1.5 give 2.25 <
        // 2.25, which is false: just touching.
        return (c1 - c2).sqrMagnitude() < r * r;
    }
    if (IsRound(s)) return SegmentBox(t, s.a, s.b).distSq < s.radius * s.radius;
    if (IsRound(t)) return SegmentBox(s, t.a, t.b).distSq < t.radius * t.radius;
    return BoxBox(s, t);
}

bool Contains(const WorldShape& s, const Vector3& p) {
    if (IsRound(s))
        return (ClosestOnSegment(s.a, s.b, p) - p).sqrMagnitude() <= s.radius * s.radius;
    Vector3 l = ToLocal(s, p);
    const Vector3& h = s.halfExtents;
    return std::fabs(l.x) <= h.x && std::fabs(l.y) <= h.y && std::fabs(l.z) <= h.z;
}

Vector3 ClosestPoint(const WorldShape& s, const Vector3& p) {
    if (IsRound(s)) {
        Vector3 c = ClosestOnSegment(s.a, s.b, p);
        Vector3 d = p - c;
        float m = d.magnitude();
        // Past this test m is greater than the radius, so the division cannot be by zero for a
        // radius of 0 or more.
        return m <= s.radius ? p : c + d / m * s.radius;
    }
    return ToWorld(s, ClampToBox(ToLocal(s, p), s.halfExtents));
}

std::optional<ShapeHit> Raycast(const WorldShape& s, const Vector3& origin,
                                const Vector3& direction, float maxDistance) {
    // A ray that starts inside or on the surface reports nothing for this shape. The helpers below
    // rely on an origin outside.
    if (Contains(s, origin)) return std::nullopt;
    std::optional<ShapeHit> hit;
    switch (s.type) {
        case ShapeType::Sphere:
            hit = RaySphere(s.a, s.radius, origin, direction);
            break;
        case ShapeType::Capsule:
            hit = RayCapsule(s, origin, direction);
            break;
        case ShapeType::Box:
            hit = RayBox(s, origin, direction);
            break;
    }
    // A hit at exactly maxDistance counts, and an infinite limit rejects none.
    if (hit && hit->distance > maxDistance) return std::nullopt;
    return hit;
}

void Shift(WorldShape& s, const Vector3& offset) {
    s.center += offset;
    s.a += offset;
    s.b += offset;
    s.bounds.min += offset;
    s.bounds.max += offset;
}

// Building the shape anew also recomputes its bounds. A box keeps sharp corners, so they move
// further than its faces: growing by 0.01 moves a corner by about 0.017.
WorldShape Inflated(const WorldShape& s, float by) {
    if (IsRound(s)) return WorldShape::Capsule(s.a, s.b, s.radius + by);
    return WorldShape::Box(s.center, s.rotation, s.halfExtents + Vector3{by, by, by});
}

// The normal is the direction in which mover must go and depth is how far. Both are written only
// when the result is true.
bool Penetration(const WorldShape& mover, const WorldShape& other, Vector3& normal, float& depth) {
    // Each case makes the same test as Overlap, once.
    if (!mover.bounds.Intersects(other.bounds)) return false;
    if (!IsRound(mover)) {
        if (!IsRound(other))
            return BoxBox(mover, other) && BoxBoxPenetration(mover, other, normal, depth);
        // The round shape takes the mover's place so that one piece of code serves both orders; it
        // recurses only once. The normal then pushes the round shape out and has to be reversed.
        if (!Penetration(other, mover, normal, depth)) return false;
        normal = -normal;
        return true;
    }
    if (IsRound(other)) {
        Vector3 c1, c2;
        ClosestSegmentSegment(mover.a, mover.b, other.a, other.b, c1, c2);
        Vector3 d = c1 - c2;
        const float r = mover.radius + other.radius;
        if (!(d.sqrMagnitude() < r * r)) return false;
        float m = d.magnitude();
        // Centre lines that meet give no direction, so up is chosen to keep the normal a unit
        // vector.
        normal = m > kEps ? d / m : Vector3::up();
        depth = r - m;
        return true;
    }
    SegmentBoxResult r = SegmentBox(other, mover.a, mover.b);
    if (!(r.distSq < mover.radius * mover.radius)) return false;
    const Vector3& h = other.halfExtents;
    // Below this the distance is too small to divide by for a direction, and the segment is
    // treated as reaching into the box.
    if (r.distSq > kEps * kEps) {
        float dist = std::sqrt(r.distSq);
        Vector3 out = r.local - ClampToBox(r.local, h);
        normal = other.rotation * (out / dist);
        depth = mover.radius - dist;
        return true;
    }
    // The segment is inside the box: leave through the nearest face.
    int axis = 0;
    float least = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        float room = Axis(h, i) - std::fabs(Axis(r.local, i));
        if (room < least) {
            least = room;
            axis = i;
        }
    }
    // A point exactly in the middle counts as on the positive side, so the normal is never zero.
    const float sign = Axis(r.local, axis) >= 0 ? 1.0f : -1.0f;
    // The segment's deepest point along that way out may be one of its ends.
    for (const Vector3& end : {mover.a, mover.b}) {
        const Vector3 local = ToLocal(other, end);
        // The depth must free the end that is furthest from the chosen face, not just the point
        // that was found.
        least = std::max(least, Axis(h, axis) - sign * Axis(local, axis));
    }
    Vector3 n;
    SetAxis(n, axis, sign);
    normal = other.rotation * n;
    // A sphere of radius 0.5 at local (0.8, 0, 0) in a box with half extents of 1 has 0.2 of room
    // in x and 1 in y and z. It leaves along +x by 0.5 + 0.2 = 0.7, which brings its surface to
    // the face.
    depth = mover.radius + least;
    return true;
}

}  // namespace shapes
}  // namespace engine
