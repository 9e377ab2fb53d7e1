// Queries and contacts against a reference that tests every collider with its shape computed
// afresh, over seeded random levels that change between the queries: objects moved (through the
// field and through the setter), turned, scaled, re-parented, resized, switched off, deactivated,
// destroyed and added. A kept shape that went stale, or a collider the grid failed to offer,
// shows here as a different answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "support/test_environment.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

constexpr float kHalfSize = 20;  // the level spans [-20, 20] on x and z

// The range check comes first because shifting by a negative count, or by 32 and more, is
// undefined. The cast keeps the shift of negative masks plain: for ~(1 << 2), layer 2 gives 0 and
// layer 3 gives 1.
bool LayerIn(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

std::string Describe(const Vector3& v) {
    std::ostringstream out;
    // Nine significant digits are enough to tell any two floats apart, so a failure message shows
    // even a difference in the last bit.
    out.precision(9);
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// A level of random colliders in one world, built and changed from its own seeded generator, so
// two levels made with one seed stay twins.
class RandomLevel {
public:
    // The world is held by reference and must outlive the level. Every random choice comes from
    // this one generator, so the seed together with the sequence of calls fixes the whole level.
    RandomLevel(World& world, unsigned seed) : world_(world), rng_(seed) {}

    World& world() { return world_; }
    PhysicsSystem& physics() { return PhysicsSystem::Of(world_); }
    std::mt19937& rng() { return rng_; }

    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    // Gives 0 to count - 1, so count must be at least 1. The callers check for an empty list
    // before they pick from it.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    Vector3 Spot(float height = 3) {
        // Values in a braced list are evaluated from left to right, so the draws go to x, y and z
        // in that order.
        return {Uniform(-kHalfSize, kHalfSize), Uniform(0, height), Uniform(-kHalfSize, kHalfSize)};
    }
    Quaternion Turn() {
        return Chance(0.4) ? Quaternion::identity()
                           : Quaternion::Euler(Uniform(-30, 30), Uniform(0, 360), Uniform(-30, 30));
    }

    /// Colliders taking part now, in creation order: the answer every query must agree with.
    std::vector<Collider*> Live() const {
        std::vector<Collider*> out;
        // colliders_ is only ever appended to, so walking it gives creation order. A Ref to a
        // destroyed collider yields null and is skipped, as are colliders that are switched off or
        // sit on inactive objects.
        for (const Ref<Collider>& c : colliders_)
            if (Collider* live = c.get(); live && live->isActiveAndEnabled()) out.push_back(live);
        return out;
    }
    GameObject* AnyObject() {
        // Inactive objects are included, so that a later Change can switch them on again. When
        // nothing is alive the result is null and no number is drawn.
        std::vector<GameObject*> alive;
        for (const Ref<GameObject>& o : objects_)
            if (o) alive.push_back(o.get());
        return alive.empty()
                   ? nullptr
                   : alive[static_cast<std::size_t>(Pick(static_cast<int>(alive.size())))];
    }
    Collider* AnyCollider() {
        // Disabled colliders stay in the choice, unlike in Live, or Change could never enable one
        // again.
        std::vector<Collider*> alive;
        for (const Ref<Collider>& c : colliders_)
            if (c) alive.push_back(c.get());
        return alive.empty()
                   ? nullptr
                   : alive[static_cast<std::size_t>(Pick(static_cast<int>(alive.size())))];
    }

    /// A new object with one random collider, at the root or under a random object.
    void AddCollider() {
        GameObject* parent = Chance(0.3) ? AnyObject() : nullptr;
        // objects_ keeps the entries of destroyed objects, so its size never falls and names are
        // not reused: c0, c1, c2 and so on. A name in a failure message therefore points at one
        // object of the level.
        GameObject* go = world_.CreateObject("c" + std::to_string(objects_.size()),
                                             parent ? &parent->transform() : nullptr);
        if (parent) {
            // A child gets a small offset and so lands near its parent. Moving, turning or scaling
            // the parent later must carry the child's shape along, without any change to the child
            // itself.
            go->transform().localPosition = {Uniform(-2, 2), Uniform(-1, 1), Uniform(-2, 2)};
        } else {
            go->transform().localPosition = Spot();
        }
        go->transform().localRotation = Turn();
        if (Chance(0.2)) go->transform().localScale = {Uniform(0.5f, 2), Uniform(0.5f, 2), 1};
        // Layers 0 to 3 are the ones RandomQuery builds its single-layer masks from, so such a
        // mask usually accepts some colliders and rejects others.
        go->SetLayer(Pick(4));
        // Kinematic bodies make contacts possible while gravity leaves them where the level put
        // them.
        if (Chance(0.3)) go->AddComponent<Rigidbody>()->isKinematic = true;
        const bool trigger = Chance(0.25);
        const Vector3 center = Chance(0.5) ? Vector3{} : Vector3{Uniform(-1, 1), 0, Uniform(-1, 1)};
        // Now and then a long wall across many cells, like a ship's hull.
        const float length = Chance(0.1) ? Uniform(8, 30) : Uniform(0.2f, 4);
        Collider* made = nullptr;
        switch (Pick(3)) {
            case 0:
                made = go->AddComponentWith<BoxCollider>([&](BoxCollider& b) {
                    b.size = {length, Uniform(0.5f, 3), Uniform(0.2f, 4)};
                    b.center = center;
                    b.isTrigger = trigger;
                });
                break;
            case 1:
                made = go->AddComponentWith<SphereCollider>([&](SphereCollider& s) {
                    s.radius = Uniform(0.2f, 1.5f);
                    s.center = center;
                    s.isTrigger = trigger;
                });
                break;
            default:
                made = go->AddComponentWith<CapsuleCollider>([&](CapsuleCollider& c) {
                    c.radius = Uniform(0.2f, 0.8f);
                    c.height = Uniform(0.5f, 3);
                    c.direction = Pick(3);
                    c.center = center;
                    c.isTrigger = trigger;
                });
                break;
        }
        // The two lists are filled together but do not stay in step in what is alive: Change can
        // destroy a collider and leave its object in place.
        objects_.emplace_back(go);
        colliders_.emplace_back(made);
    }

    /// Moves a random object without changing who takes part, so no rebuild of the grid
    /// follows: a little, or far out of the area the grid covers.
    void Nudge() {
        GameObject* go = AnyObject();
        if (!go) return;
        // One in five goes to x between 60 and 90, far beyond the level's edge at 20. The rest
        // shift by up to 4 through the field itself, so both ways of moving an object are covered.
        if (Chance(0.2))
            go->transform().SetPosition({Uniform(60, 90), Uniform(0, 3), Uniform(-30, 30)});
        else
            go->transform().localPosition += {Uniform(-4, 4), 0, Uniform(-4, 4)};
    }

    /// One random change of the kinds a stale cache would miss.
    void Change() {
        // The object and the collider are drawn separately and are usually unrelated. Each case
        // below changes one or the other.
        GameObject* go = AnyObject();
        Collider* c = AnyCollider();
        if (!go || !c) {
            AddCollider();
            return;
        }
        Transform& t = go->transform();
        // Cases 0 to 13 each change something that exists, and only 14 reaches the default. Adding
        // therefore comes up about as often as destroying, and the population neither explodes nor
        // soon dies out.
        switch (Pick(15)) {
            case 0:  // straight into the field, no setter involved
                t.localPosition.x += Uniform(-3, 3);
                break;
            case 1:
                t.SetPosition(Spot());
                break;
            case 2:
                t.localRotation = Turn();
                break;
            case 3:
                t.localScale = {Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)};
                break;
            case 4: {
                GameObject* parent = Chance(0.3) ? nullptr : AnyObject();
                // A parent from below t would close a loop in the hierarchy, so the object goes to
                // the root instead. The flag passed to SetParent is drawn too, so both of its
                // values are tried.
                if (parent && parent->transform().IsChildOf(t)) parent = nullptr;
                t.SetParent(parent ? &parent->transform() : nullptr, Chance(0.5));
                break;
            }
            case 5:
                c->center = {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
                break;
            case 6:
                // Each type keeps its size in different fields, hence the casts. A capsule may end
                // up shorter than twice its radius, such as height 0.5 with radius 2.5, and
                // queries must agree on that as well.
                if (auto* box = dynamic_cast<BoxCollider*>(c))
                    box->size.z = Uniform(0.2f, 5);
                else if (auto* sphere = dynamic_cast<SphereCollider*>(c))
                    sphere->radius = Uniform(0.2f, 2);
                else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c))
                    (Chance(0.5) ? capsule->height : capsule->radius) = Uniform(0.3f, 2.5f);
                break;
            case 7:
                if (auto* capsule = dynamic_cast<CapsuleCollider*>(c))
                    capsule->direction = Pick(3);
                else
                    c->isTrigger = !c->isTrigger;
                break;
            case 8:
                c->SetEnabled(!c->enabled());
                break;
            case 9:
                go->SetActive(!go->activeSelf());
                break;
            case 10:
                if (Chance(0.5))
                    world_.DestroyImmediate(go);
                else
                    world_.DestroyImmediate(c);
                break;
            case 11:
                go->SetLayer(Pick(4));
                break;
            case 12:  // far out of the area the grid was sized for
                t.SetPosition({Uniform(80, 200), Uniform(0, 3), Uniform(-200, 200)});
                break;
            case 13:
                // Adding or removing a body changes which pairs may be in contact, though no shape
                // has moved or changed size.
                if (auto* body = go->GetComponent<Rigidbody>())
                    world_.DestroyImmediate(body);
                else
                    go->AddComponent<Rigidbody>()->isKinematic = true;
                break;
            default:
                AddCollider();
                break;
        }
    }

private:
    // Not owned; the Refs below point into this world.
    World& world_;
    std::mt19937 rng_;
    std::vector<Ref<GameObject>> objects_;
    std::vector<Ref<Collider>> colliders_;
};

// ---- the reference: every live collider, shapes computed now, creation order --------------------

struct Query {
    int layerMask = Physics::DefaultRaycastLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    // Leaves out this object and everything beneath it; null leaves out nothing.
    const GameObject* ignore = nullptr;
};

bool Passes(const PhysicsSystem& physics, const Collider& c, const Query& q) {
    if (!LayerIn(c.gameObject().layer(), q.layerMask)) return false;
    // Collide takes triggers whatever the setting, UseGlobal follows queriesHitTriggers, and the
    // remaining mode refuses them. Solid colliders are not affected by either.
    const bool hitsTriggers =
        q.triggers == QueryTriggerInteraction::Collide ||
        (q.triggers == QueryTriggerInteraction::UseGlobal && physics.settings.queriesHitTriggers);
    if (c.isTrigger && !hitsTriggers) return false;
    return !(q.ignore && c.transform().IsChildOf(q.ignore->transform()));
}

// Tests each live collider in turn and sorts what was hit, so the first entry is the answer for a
// single ray and the whole list the answer for RaycastAll.
std::vector<RaycastHit> ReferenceRaycastAll(RandomLevel& level, const Vector3& origin,
                                            const Vector3& direction, float maxDistance,
                                            const Query& q) {
    std::vector<RaycastHit> hits;
    const Vector3 d = direction.normalized();
    // A direction of zero length has nowhere to go. Written as a negation, the distance check
    // turns away NaN along with negative values, while infinity and 0 pass.
    if (d.sqrMagnitude() == 0.0f || !(maxDistance >= 0)) return hits;
    for (Collider* c : level.Live()) {
        if (!Passes(level.physics(), *c, q)) continue;
        if (auto hit = shapes::Raycast(c->worldShape(), origin, d, maxDistance))
            hits.push_back({c, hit->point, hit->normal, hit->distance});
    }
    // Equal distances must keep creation order, which a plain sort would not promise. Colliders
    // hit at 4, 2 and 4 come out as second, first, third, and the engine is held to the same order
    // on ties.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

// The result is in creation order, and the caller compares whole vectors, so the engine must
// return the same colliders in the same order.
std::vector<Collider*> ReferenceOverlap(RandomLevel& level, const WorldShape& shape,
                                        const Query& q) {
    std::vector<Collider*> out;
    for (Collider* c : level.Live())
        if (Passes(level.physics(), *c, q) && shapes::Overlap(shape, c->worldShape()))
            out.push_back(c);
    return out;
}

::testing::AssertionResult SameHit(const RaycastHit* got, const RaycastHit* want) {
    // Null stands for no hit. Two nulls agree, and a single null is a failure that names the
    // collider seen by one side only.
    if (!got || !want) {
        if (!got && !want) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "got " << (got ? got->collider->name() : "nothing") << ", want "
               << (want ? want->collider->name() : "nothing");
    }
    // The floats are compared exactly, with no tolerance: both sides are expected to run the same
    // arithmetic on the same shape, so a slightly outdated shape shows even when its answer is
    // close.
    if (got->collider == want->collider && got->distance == want->distance &&
        got->point == want->point && got->normal == want->normal)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << got->collider->name() << " at " << got->distance << " "
           << Describe(got->point) << " n " << Describe(got->normal) << ", want "
           << want->collider->name() << " at " << want->distance << " " << Describe(want->point)
           << " n " << Describe(want->normal);
}

// ---- the cases ---------------------------------------------------------------------------------

struct LevelCase {
    const char* name;
    int colliders;  // few: every query tests them all; many: queries walk the grid
};

// GoogleTest looks this function up when it prints a parameter. Without it, the struct would
// appear as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class QueryEquivalence : public testsupport::EnvironmentTestWithParam<LevelCase> {
protected:
    // Declared before level, whose constructor takes it by reference, so it is built first and
    // destroyed last.
    World world;
    RandomLevel level{world, 1234567u};

    void SetUp() override {
        for (int i = 0; i < GetParam().colliders; ++i) level.AddCollider();
    }

    // The masks are all layers, one of the four in use, all but one of them, or the default that
    // Query starts with. The remaining fields are drawn independently, so filters meet in many
    // combinations.
    Query RandomQuery() {
        Query q;
        switch (level.Pick(4)) {
            case 0:
                q.layerMask = Physics::AllLayers;
                break;
            case 1:
                q.layerMask = 1 << level.Pick(4);
                break;
            case 2:
                q.layerMask = ~(1 << level.Pick(4));
                break;
            default:
                break;
        }
        // Relies on the three modes having the values 0, 1 and 2.
        q.triggers = static_cast<QueryTriggerInteraction>(level.Pick(3));
        if (level.Chance(0.2)) q.ignore = level.AnyObject();
        return q;
    }
    // Mostly across the level; some along the axes from round coordinates, where a ray runs
    // along faces and cell borders.
    void RandomRay(Vector3& origin, Vector3& direction, float& maxDistance) {
        if (level.Chance(0.25)) {
            origin = {std::round(level.Uniform(-22, 22)), std::round(level.Uniform(0, 3)),
                      std::round(level.Uniform(-22, 22))};
            const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}};
            direction = axes[level.Pick(5)];
        } else {
            origin = {level.Uniform(-25, 25), level.Uniform(-1, 4), level.Uniform(-25, 25)};
            // Left at whatever length comes out, so the engine has to normalise it: with direction
            // (0.5, 0, 0) and a limit of 10, the ray must reach 10 units and not 5.
            direction = {level.Uniform(-1, 1), level.Uniform(-0.3f, 0.3f), level.Uniform(-1, 1)};
        }
        // One ray in five has no limit, one in five ends within 3 units, and the others reach up
        // to 60. Short rays check that a collider just past the end is not reported.
        const int reach = level.Pick(5);
        maxDistance = reach == 0 ? Physics::Infinity : level.Uniform(0, reach == 1 ? 3.0f : 60.0f);
    }
};

TEST_P(QueryEquivalence, RaysAndOverlapsAgreeWithTestingEveryColliderAfresh) {
    PhysicsSystem& physics = level.physics();
    if (GetParam().colliders > 40) {
        ASSERT_GT(physics.colliders().size(), 40u) << "the grid is only used from a few dozen";
    }
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Off in rounds 2, 5, 8, 11 and 14, so the UseGlobal mode is tested with both settings.
        physics.settings.queriesHitTriggers = round % 3 != 2;
        for (int i = 0; i < 12; ++i) level.Change();
        // The grid is up to date after a query; then some move without anyone joining or
        // leaving, and on odd rounds the step sees those moves first, for its pairs.
        physics.Raycast({0, 0, 0}, {1, 0, 0}, 1, Physics::AllLayers,
                        QueryTriggerInteraction::Collide, nullptr);
        for (int i = 0; i < 10; ++i) level.Nudge();
        if (round % 2) physics.Step();

        // Taken after the last change of the round. The queries below leave the level alone, so
        // these pointers stay valid until the next round.
        const std::vector<Collider*> live = level.Live();
        for (int r = 0; r < 240; ++r) {
            Vector3 origin, direction;
            float maxDistance = 0;
            RandomRay(origin, direction, maxDistance);
            if (r % 4 == 1 && !live.empty()) {  // at something that is there now
                const Collider& at =
                    *live[static_cast<std::size_t>(level.Pick(static_cast<int>(live.size())))];
                // Aiming at the centre of the bounds makes a hit likely; rays of random direction
                // often meet nothing, and two empty answers prove little.
                direction = at.worldShape().bounds.center() - origin;
            }
            const Query q = RandomQuery();
            SCOPED_TRACE("ray " + Describe(origin) + " -> " + Describe(direction) + " max " +
                         std::to_string(maxDistance));
            // One reference list serves both checks below: its first entry for the nearest hit,
            // the whole list for every fourth ray.
            auto want = ReferenceRaycastAll(level, origin, direction, maxDistance, q);
            auto got =
                physics.Raycast(origin, direction, maxDistance, q.layerMask, q.triggers, q.ignore);
            ASSERT_TRUE(SameHit(got ? &*got : nullptr, want.empty() ? nullptr : &want.front()));
            if (r % 4 == 0) {
                auto all = physics.RaycastAll(origin, direction, maxDistance, q.layerMask,
                                              q.triggers, q.ignore);
                // Must hold before the loop, which indexes both lists by the same k.
                ASSERT_EQ(all.size(), want.size());
                for (std::size_t k = 0; k < all.size(); ++k)
                    ASSERT_TRUE(SameHit(&all[k], &want[k])) << "hit " << k;
            }
        }

        for (int k = 0; k < 60; ++k) {
            const Query q = RandomQuery();
            // Half of them around something that is there now.
            const Vector3 at =
                k % 2 && !live.empty()
                    ? live[static_cast<std::size_t>(level.Pick(static_cast<int>(live.size())))]
                          ->worldShape()
                          .bounds.center()
                    : level.Spot();
            WorldShape shape;
            // The place depends on k modulo 2 and the shape on k modulo 3, so over each six
            // queries every shape is tried once at a free spot and, if anything is live, once
            // around a collider.
            switch (k % 3) {
                case 0:
                    shape = WorldShape::Sphere(at, level.Uniform(0.1f, 6));
                    break;
                case 1:
                    shape = WorldShape::Box(at, level.Turn(),
                                            {level.Uniform(0.1f, 5), 1, level.Uniform(0.1f, 5)});
                    break;
                default:
                    // The second end is another random spot, so the capsule can stretch across
                    // much of the level and touch many cells.
                    shape = WorldShape::Capsule(at, level.Spot(), level.Uniform(0.1f, 2));
                    break;
            }
            EXPECT_EQ(physics.Overlap(shape, q.layerMask, q.triggers, q.ignore),
                      ReferenceOverlap(level, shape, q))
                << "overlap " << k;
        }
    }
}

// The step's pairs come from the kept shapes as well.
TEST_P(QueryEquivalence, ContactsAfterEachStepAreThePairsOverlappingNow) {
    PhysicsSystem& physics = level.physics();
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < 12; ++i) level.Change();
        physics.Step();
        const std::vector<Collider*> live = level.Live();
        int pairs = 0;
        // Starting j at i + 1 visits each unordered pair once and never pairs a collider with
        // itself.
        for (std::size_t i = 0; i < live.size(); ++i)
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                Collider& a = *live[i];
                Collider& b = *live[j];
                const Rigidbody* bodyA = a.attachedRigidbody();
                const Rigidbody* bodyB = b.attachedRigidbody();
                const bool overlap = shapes::Overlap(a.worldShape(), b.worldShape());
                // Contact needs two different objects, at least one body, and not the same body on
                // both sides. Two colliders without bodies fail on the second condition, and two
                // parts of one body on the third.
                const bool touching = &a.gameObject() != &b.gameObject() &&
                                      !(bodyA && bodyA == bodyB) && (bodyA || bodyB) && overlap;
                // Counted before the grazing pairs are skipped, because the total below is
                // compared with the engine's own count, which includes them.
                pairs += physics.InContact(a, b);
                // A pair that grazes within rounding may come out either way round.
                if (overlap != shapes::Overlap(b.worldShape(), a.worldShape())) continue;
                ASSERT_EQ(physics.InContact(a, b), touching) << a.name() << " and " << b.name();
            }
        // pairs covers live colliders only. If the engine still held a contact with a destroyed or
        // disabled one, its count would be higher.
        EXPECT_EQ(physics.contactCount(), pairs) << "a contact with a collider no longer live";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, QueryEquivalence,
                         ::testing::Values(LevelCase{"Few", 14}, LevelCase{"Many", 160}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves slide past the same solids whether the world is small enough to test them all or large
// enough for the grid: twin levels, the second with extra walls on a layer the moves ignore.
TEST(MoveAndSlideEquivalence, TheGridOffersEveryBlockingSolid) {
    // Outside layers 0 to 3, which the random colliders use, so the mask built from it removes the
    // fillers and nothing else.
    constexpr int kIgnored = 30;
    World small;
    World large;
    RandomLevel a(small, 777u), b(large, 777u);
    // Fillers and moves have generators of their own. Drawing them from a or b would put the two
    // levels out of step.
    std::mt19937 fillers(99), moves(5);
    std::uniform_real_distribution<float> across(-kHalfSize, kHalfSize), step(-8, 8);
    for (int i = 0; i < 60; ++i) {
        GameObject* wall = large.CreateObject("filler");
        wall->SetLayer(kIgnored);
        // The fillers bring the large world above 60 colliders before any level collider is added,
        // while the small one starts with 16.
        wall->transform().localPosition = {across(fillers), 1, across(fillers)};
        wall->AddComponent<BoxCollider>()->size = {0.5f, 2, 3};
    }
    for (int i = 0; i < 16; ++i) {
        a.AddCollider();
        b.AddCollider();
    }
    ASSERT_LE(a.physics().colliders().size(), 32u) << "the small level must stay small";
    GameObject* walkerA = small.CreateObject("walker");
    GameObject* walkerB = large.CreateObject("walker");
    const int mask = ~(1 << kIgnored);
    int blocked = 0;
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i < 6; ++i) {
            // Whatever is called on a must be called on b as well, in the same order, or the twins
            // drift apart and the comparison means nothing.
            a.Change();
            b.Change();
        }
        for (int m = 0; m < 25; ++m) {
            const Vector3 from{across(moves), 0, across(moves)};
            const Vector3 motion{step(moves), 0, step(moves)};
            walkerA->transform().SetPosition(from);
            walkerB->transform().SetPosition(from);
            const auto body = [](const Vector3& at) {
                // An upright capsule standing on at: its ends lie 0.5 and 1.5 up and the radius is
                // 0.5, so it fills the height from 0 to 2.
                return WorldShape::Capsule(at + Vector3{0, 0.5f, 0}, at + Vector3{0, 1.5f, 0},
                                           0.5f);
            };
            const Vector3 movedA =
                a.physics().MoveAndSlide(walkerA->transform(), body(from), motion, mask);
            const Vector3 movedB =
                b.physics().MoveAndSlide(walkerB->transform(), body(from), motion, mask);
            // Compared exactly: the same solids must be met in the same order, since sliding along
            // one decides where the next is met.
            ASSERT_EQ(movedA, movedB) << "round " << round << " move " << m << " from "
                                      << Describe(from) << " by " << Describe(motion);
            // Counts the moves whose result differs from the wish, that is, those that something
            // stopped or turned aside.
            blocked += !(movedA == motion);
        }
    }
    EXPECT_GT(blocked, 0) << "some moves must have met a solid, or nothing was compared";
}

// A slanted wall is offered by the first cell its bounds reach, long before the ray meets it;
// a small box just in front of that meeting point may sit in a later cell, across any border.
TEST_F(PhysicsTest, AFarHitFoundEarlyDoesNotHideANearerOneInALaterCell) {
    // Sixty boxes in a row at z = -6, from x = -20 to 21.3, push the count past the 32 asserted
    // below. The ray runs at z = 0.5 and never touches them.
    for (int i = 0; i < 60; ++i)
        Box("filler", {-20.0f + 0.7f * static_cast<float>(i), 0, -6}, {0.5f, 1, 0.5f});
    GameObject* wall = Object("wall", {0, 0, 0});
    wall->transform().SetEulerAngles({0, 80, 0});
    // Turned by 80 degrees, the wall's bounds begin about 1.14 before its centre in x, while the
    // ray at z = 0.5 meets the wall within about 0.2 of it. That gap is what lets a cell border
    // fall between the two.
    wall->AddComponent<BoxCollider>()->size = {12, 1, 0.2f};
    BoxCollider* near = Box("near", {0, 0, 0}, {0.05f, 0.05f, 0.05f});
    ASSERT_GT(physics().colliders().size(), 32u);
    const Vector3 origin{-19, 0, 0.5f}, along{1, 0, 0};
    int found = 0;
    for (int k = 0; k < 300; ++k) {
        // Runs from -12 to 11.92 in steps of 0.08, so the wall and the box stand at many different
        // offsets to the cell borders.
        const float x = -12.0f + 0.08f * static_cast<float>(k);
        wall->transform().SetPosition({x, 0, 0});
        near->transform().SetPosition({-50, 0, 50});
        auto meets = shapes::Raycast(wall->GetComponent<Collider>()->worldShape(), origin, along,
                                     Physics::Infinity);
        ASSERT_TRUE(meets);
        // The box is 0.05 wide, so its front face lies 0.175 and its back 0.125 before the wall's
        // meeting point. It is centred on the ray and has to be the first hit.
        near->transform().SetPosition(meets->point - Vector3{0.15f, 0, 0});
        auto hit = Physics::Raycast(origin, along);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->name(), "near") << "wall at x " << x;
        found += hit->collider == near;
    }
    // The loop compares names, which tell more in a message; this count confirms that it was that
    // very collider in all 300 positions.
    EXPECT_EQ(found, 300);
}

}  // namespace
