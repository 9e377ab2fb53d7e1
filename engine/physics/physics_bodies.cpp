// The body stage of a physics step: velocities, motion and the push-apart of overlapping solids.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_system.h"

namespace engine {

namespace {

// A body never moves further than this many of its own reaches in one sub-step.
constexpr int kMostSubsteps = 8;
// Overlaps shallower than this are left alone: pushing them gains nothing but rounding noise.
constexpr float kLeastDepth = 1e-6f;
// A pass whose deepest push was below this settles the sub-step; further passes would only
// polish what no one sees.
constexpr float kSettled = 1e-4f;

float ReachOf(const WorldShape& s) {
    const float least = s.type == ShapeType::Box
                            ? std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z})
                            : s.radius;
    return 0.5f * std::max(least, 1e-3f);
}

}  // namespace

void PhysicsSystem::MoveBodies() {
    const float dt = static_cast<float>(world_->time().fixedDeltaTime);
    const std::size_t n = colliders_.size();

    // Velocities: what was collected since the last step, gravity, then drag.
    bool anyDynamic = false;
    for (Body* body : bodies_) {
        const Vector3 pending = body->TakePendingAcceleration();
        if (body->isKinematic) continue;
        anyDynamic = true;
        Vector3 v = body->linearVelocity() + pending * dt;
        v += body->GravityUnder(settings) * dt;
        if (body->drag > 0) v = v / (1 + body->drag * dt);
        body->SetLinearVelocity(v);
    }
    if (!anyDynamic) return;

    // Who moves: each dynamic body with its solid colliders (it moves without any as well).
    movers_.clear();
    moverOf_.assign(n, -1);
    std::vector<const Body*> bodyOf(n, nullptr);
    for (Body* body : bodies_)
        if (!body->isKinematic)
            movers_.push_back({body, body->inverseMass(), body->linearVelocity(), {}, 1e30f, 0, 0});
    auto moverIndex = [this](const Body* body) {
        auto it = std::lower_bound(
            movers_.begin(), movers_.end(), body->GetInstanceID(),
            [](const Mover& m, std::uint64_t id) { return m.body->GetInstanceID() < id; });
        return it != movers_.end() && it->body == body ? static_cast<int>(it - movers_.begin())
                                                       : -1;
    };
    for (std::size_t i = 0; i < n; ++i) {
        Collider* c = colliders_[i];
        if (c->isTrigger) continue;
        const Body* body = HearersOf(*c).body;
        bodyOf[i] = body;
        if (!body || !body->simulated_ || body->isKinematic) continue;
        const int m = moverIndex(body);
        moverOf_[i] = m;
        if (m >= 0) {
            ++movers_[static_cast<std::size_t>(m)].count;
            movers_[static_cast<std::size_t>(m)].reach =
                std::min(movers_[static_cast<std::size_t>(m)].reach, ReachOf(shapes_[i]));
        }
    }
    std::uint32_t at = 0;
    for (Mover& m : movers_) {
        m.first = at;
        at += m.count;
        m.count = 0;
    }
    moverColliders_.resize(at);
    for (std::uint32_t i = 0; i < n; ++i)
        if (moverOf_[i] >= 0) {
            Mover& m = movers_[static_cast<std::size_t>(moverOf_[i])];
            moverColliders_[m.first + m.count++] = i;
        }

    // Sub-steps, so that no body passes through something thinner than itself.
    int substeps = 1;
    for (const Mover& m : movers_) {
        if (m.count == 0) continue;
        const float travel = m.velocity.magnitude() * dt;
        if (travel > m.reach)
            substeps = std::max(substeps, static_cast<int>(std::ceil(travel / m.reach)));
    }
    substeps = std::min(substeps, kMostSubsteps);
    const float h = dt / static_cast<float>(substeps);

    work_.assign(shapes_.begin(), shapes_.end());
    auto translate = [this](Mover& m, const Vector3& by) {
        m.offset += by;
        for (std::uint32_t k = 0; k < m.count; ++k) {
            shapes::Shift(work_[moverColliders_[m.first + k]], by);
        }
    };
    const float skin = std::max(settings.contactSkin, 0.0f);
    for (int sub = 0; sub < substeps; ++sub) {
        for (Mover& m : movers_) translate(m, m.velocity * h);

        // The solid pairs with a dynamic side that are near enough to meet while pushed about:
        // sort and sweep on x, then in creation order of the pair.
        solverPairs_.clear();
        std::vector<std::pair<float, std::uint32_t>> order;
        order.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i)
            if (!colliders_[i]->isTrigger) order.emplace_back(work_[i].bounds.min.x, i);
        std::sort(order.begin(), order.end());
        for (std::size_t a = 0; a < order.size(); ++a) {
            const std::uint32_t p = order[a].second;
            const Bounds near = work_[p].bounds.Expanded({skin, skin, skin});
            for (std::size_t b = a + 1; b < order.size(); ++b) {
                if (order[b].first >= near.max.x) break;
                const std::uint32_t q = order[b].second;
                const int mp = moverOf_[p], mq = moverOf_[q];
                if (mp < 0 && mq < 0) continue;
                if (mp == mq) continue;
                const Collider& cp = *colliders_[p];
                const Collider& cq = *colliders_[q];
                if (cp.planar() != cq.planar()) continue;
                if (&cp.gameObject() == &cq.gameObject()) continue;
                // A static collider under a dynamic body's kinematic child body, or the like:
                // colliders of one body never push each other.
                if (bodyOf[p] && bodyOf[p] == bodyOf[q]) continue;
                if (!near.Intersects(work_[q].bounds)) continue;
                solverPairs_.push_back({std::min(p, q), std::max(p, q)});
            }
        }
        std::sort(solverPairs_.begin(), solverPairs_.end(),
                  [](const SolverPair& x, const SolverPair& y) {
                      return x.p != y.p ? x.p < y.p : x.q < y.q;
                  });

        for (int pass = 0; pass < std::max(settings.solverIterations, 1); ++pass) {
            float deepest = 0;
            for (const SolverPair& pair : solverPairs_) {
                Vector3 normal;
                float depth = 0;
                if (!shapes::Penetration(work_[pair.p], work_[pair.q], normal, depth)) continue;
                if (colliders_[pair.p]->planar()) {
                    // Flat shapes lie in z = 0 and push apart within it.
                    normal.z = 0;
                    if (normal.sqrMagnitude() < 1e-12f) continue;
                    normal = normal.normalized();
                }
                if (!(depth > kLeastDepth)) continue;
                const int mp = moverOf_[pair.p], mq = moverOf_[pair.q];
                Mover* a = mp >= 0 ? &movers_[static_cast<std::size_t>(mp)] : nullptr;
                Mover* b = mq >= 0 ? &movers_[static_cast<std::size_t>(mq)] : nullptr;
                const float ia = a ? a->inverseMass : 0, ib = b ? b->inverseMass : 0;
                const float sum = ia + ib;
                if (!(sum > 0)) continue;
                deepest = std::max(deepest, depth);
                // `normal` leaves q towards p: p goes along it, q against it.
                if (a) translate(*a, normal * (depth * ia / sum));
                if (b) translate(*b, normal * (-depth * ib / sum));
                // Remove the closing speed along the normal, shared like the push.
                const Vector3 va = a ? a->velocity : Vector3{};
                const Vector3 vb = b ? b->velocity : Vector3{};
                const float closing = Vector3::Dot(va - vb, normal);
                if (closing < 0) {
                    const float j = -closing / sum;
                    if (a) a->velocity += normal * (j * ia);
                    if (b) b->velocity -= normal * (j * ib);
                }
            }
            if (deepest < kSettled) break;
        }
    }

    for (Mover& m : movers_) {
        m.body->SetLinearVelocity(m.velocity);
        if (m.offset.sqrMagnitude() == 0.0f) continue;
        Transform& t = m.body->transform();
        t.SetPosition(t.position() + m.offset);
    }
}

}  // namespace engine
