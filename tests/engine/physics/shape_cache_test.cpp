// The kept world shapes: each way a collider's shape can change between two queries, with and
// without the grid, and the transform stamps they rest on.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "support/test_environment.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

// ---- transform stamps --------------------------------------------------------------------------

struct StampCase {
    const char* name;
    std::function<void(Transform& child, Transform& parent, Transform& grand, Transform& other)>
        change;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of raw bytes.
void PrintTo(const StampCase& c, std::ostream* out) {
    *out << c.name;
}

// Holds a chain of three transforms and one unrelated root, so that a case can change the child
// itself, something above it, or the chain.
class TransformStamp : public testsupport::EnvironmentTestWithParam<StampCase> {
protected:
    // Must stay the first member: members are initialised in the order of declaration, and the
    // objects below are created in this world.
    World world;
    GameObject* grand = world.CreateObject("grand");
    GameObject* parent = world.CreateObject("parent", &grand->transform());
    GameObject* child = world.CreateObject("child", &parent->transform());
    GameObject* other = world.CreateObject("other");
};

TEST_P(TransformStamp, ChangesWithAnythingThatMovesTheChildInTheWorld) {
    Transform& t = child->transform();
    const std::uint64_t before = t.changeStamp();
    // Reading must not advance the stamp. One that grew on every read would pass the inequality
    // below without noticing any change.
    EXPECT_EQ(t.changeStamp(), before) << "nothing changed yet";
    // The order is child, parent, grandparent, unrelated root; the cases below rely on it.
    GetParam().change(t, parent->transform(), grand->transform(), other->transform());
    const std::uint64_t after = t.changeStamp();
    EXPECT_NE(after, before);
    EXPECT_EQ(t.changeStamp(), after) << "and then holds again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformStamp,
    ::testing::Values(StampCase{"FieldWrittenDirectly", [](Transform& c, Transform&, Transform&,
                                                           Transform&) { c.localPosition.z = 2; }},
                      StampCase{"ThroughAReference",
                                [](Transform& c, Transform&, Transform&, Transform&) {
                                    // Writing through a plain reference runs no code of the
                                    // transform, so the change has to be noticed when the stamp is
                                    // next read.
                                    Vector3& p = c.localPosition;
                                    p.x = -1;
                                }},
                      StampCase{"Rotated",
                                [](Transform& c, Transform&, Transform&, Transform&) {
                                    c.Rotate({0, 10, 0});
                                }},
                      StampCase{"Scaled", [](Transform& c, Transform&, Transform&,
                                             Transform&) { c.localScale.y = 3; }},
                      StampCase{"ParentMoved", [](Transform&, Transform& p, Transform&,
                                                  Transform&) { p.localPosition.x = 4; }},
                      StampCase{"GrandparentTurned",
                                [](Transform&, Transform&, Transform& g, Transform&) {
                                    // None of the child's own fields change here, nor do its
                                    // parent's; the stamp has to take the whole chain above into
                                    // account.
                                    g.localRotation = Quaternion::Euler(0, 90, 0);
                                }},
                      StampCase{"MovedUnderAnother", [](Transform& c, Transform&, Transform&,
                                                        Transform& o) { c.SetParent(&o, false); }},
                      StampCase{"ParentMovedUnderAnother",
                                [](Transform&, Transform& p, Transform&, Transform& o) {
                                    // The child keeps the same parent, but its grandparent is now
                                    // a different object.
                                    p.SetParent(&o, false);
                                }},
                      StampCase{"MadeARoot", [](Transform& c, Transform&, Transform&,
                                                Transform&) { c.SetParent(nullptr); }},
                      StampCase{"NegativeZero",
                                [](Transform& c, Transform&, Transform&, Transform&) {
                                    // Zero and minus zero compare equal with ==, so the new stamp
                                    // expected here rests on a comparison of bits.
                                    c.localPosition.y =
                                        -0.0f;  // the same number, other bits: safe to redo
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the cases above: those catch a change that is missed, this one catches a new
// stamp given without need, which would make kept shapes be rebuilt for nothing.
TEST(TransformStampHolds, WritingTheSameValuesBackKeepsIt) {
    testsupport::TestEnvironment env;
    World world;
    GameObject* go = world.CreateObject("go");
    go->transform().localPosition = {1, 2, 3};
    const std::uint64_t stamp = go->transform().changeStamp();
    // These three lines write what is already there: the same position, the identity rotation and
    // no parent. The stamp was taken after the first write, so it must survive them.
    go->transform().localPosition = {1, 2, 3};
    go->transform().localRotation = Quaternion::identity();
    go->transform().SetParent(nullptr);
    EXPECT_EQ(go->transform().changeStamp(), stamp);
    EXPECT_NE(world.CreateObject("another")->transform().changeStamp(), stamp)
        << "stamps are never shared";
}

// ---- kept shapes -------------------------------------------------------------------------------

// A ray from the origin along +x meets `target` first (its box, sphere or capsule near x = 5,
// under `parent` under `grand`); behind it stand `mate` and a `backstop` wall. With fillers the
// world is big enough for the queries to walk the grid.
class KeptShapes : public PhysicsTest {
public:
    // The changes below reach into the fixture.
    using PhysicsTest::physics;
    using PhysicsTest::Sphere;
    using PhysicsTest::world;

    GameObject* grand = nullptr;
    GameObject* parent = nullptr;
    GameObject* elsewhere = nullptr;
    // Null until Build has run; kept as the base type because the shape differs by case.
    Collider* target = nullptr;

    // Has to be called once by the test before it uses the pointers above. The kind is 0 for a
    // box, 1 for a sphere and anything else for a capsule.
    void Build(int kind, int fillers) {
        // Fillers stand in a row at z = -20, from x = -30 to -30 + 1.5 * 39 = 28.5, far from the
        // rays along x. Spaced 1.5 apart, the unit boxes do not touch; from the 41st on they would
        // repeat the same places.
        for (int i = 0; i < fillers; ++i)
            Box("filler", {-30.0f + 1.5f * static_cast<float>(i % 40), 0, -20}, {1, 1, 1});
        grand = Object("grand", {0, 0, 0});
        parent = Object("parent", {2, 0, 0}, &grand->transform());
        // Stands outside the target's chain, ready for the case that moves the target under
        // another parent.
        elsewhere = Object("elsewhere", {0, 0, 8});
        GameObject* go = Object("target", {5, 0, 0}, &parent->transform());
        switch (kind) {
            case 0:
                target = go->AddComponent<BoxCollider>();
                break;
            case 1:
                target = go->AddComponent<SphereCollider>();
                break;
            default:
                target = go->AddComponentWith<CapsuleCollider>(
                    [](CapsuleCollider& c) { c.direction = 0; });
                break;
        }
        // Its face is at x = 20 - 0.5 = 19.5. A change that takes the target out of the ray's way
        // thus still leaves a hit to compare, not an empty result.
        Box("backstop", {20, 0, 0}, {1, 10, 10});
    }

    // What testing every live collider afresh finds first along the ray.
    std::optional<RaycastHit> Reference(const Vector3& origin, const Vector3& direction) {
        std::optional<RaycastHit> best;
        for (Collider* c : world.FindObjectsOfType<Collider>()) {
            if (!c->isActiveAndEnabled()) continue;
            // Reads the global setting because the ray under test is cast with the default trigger
            // choice; the two filters must agree.
            if (c->isTrigger && !physics().settings.queriesHitTriggers) continue;
            // Shifts the mask so that the bit of this object's layer comes last, then tests that
            // bit.
            if (!((Physics::DefaultRaycastLayers >> c->gameObject().layer()) & 1)) continue;
            // The direction is handed on as it is, so callers should pass one of length 1, as the
            // test below does.
            auto hit = shapes::Raycast(c->worldShape(), origin, direction, Physics::Infinity);
            // The strict comparison keeps the collider listed first when two are equally far.
            if (hit && (!best || hit->distance < best->distance))
                best = RaycastHit{c, hit->point, hit->normal, hit->distance};
        }
        return best;
    }
};

struct ChangeCase {
    const char* name;
    int kind;  // the target: 0 box, 1 sphere, 2 capsule along x
    // Takes the fixture itself, so a case can change the target, the objects above it, the
    // settings or the world.
    std::function<void(KeptShapes& f)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptShapeChanges : public KeptShapes,
                         public ::testing::WithParamInterface<std::tuple<ChangeCase, int>> {};

TEST_P(KeptShapeChanges, TheNextQuerySeesTheChange) {
    // The second value is the number of fillers, which decides whether the grid takes part.
    const auto& [c, fillers] = GetParam();
    Build(c.kind, fillers);
    // Slightly off the axis, so that a box turned by 45 degrees is met on one face and not on its
    // edge at z = 0, where the normal would be ambiguous.
    const Vector3 origin{0, 0.1f, 0.05f}, direction{1, 0, 0};
    // This first ray is needed for more than its result: it lets the shapes be kept, so that the
    // change afterwards has something to make stale.
    auto before = Physics::Raycast(origin, direction);
    ASSERT_TRUE(before);
    ASSERT_EQ(before->collider, target);

    c.change(*this);
    // Worked out after the change, collider by collider, as the answer the real query has to
    // match.
    auto want = Reference(origin, direction);
    ASSERT_TRUE(want);
    ASSERT_TRUE(want->collider != before->collider || want->distance != before->distance ||
                want->normal != before->normal)
        << "the change must change the answer, or it tests nothing";
    auto got = Physics::Raycast(origin, direction);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->collider->name(), want->collider->name());
    // Compared exactly, without tolerance: a kept shape must give the very same numbers as a fresh
    // test.
    EXPECT_EQ(got->distance, want->distance);
    EXPECT_EQ(got->point, want->point);
    EXPECT_EQ(got->normal, want->normal);
}

const ChangeCase kChanges[] = {
    {"PositionFieldWritten", 0, [](KeptShapes& f) { f.target->transform().localPosition.x += 2; }},
    {"TurnedByField", 0,
     [](KeptShapes& f) { f.target->transform().localRotation = Quaternion::Euler(0, 45, 0); }},
    {"ParentMoved", 1, [](KeptShapes& f) { f.parent->transform().localPosition.x = -1; }},
    {"GrandparentTurned", 2,
     [](KeptShapes& f) { f.grand->transform().localRotation = Quaternion::Euler(0, 10, 0); }},
    {"ParentScaled", 0,
     [](KeptShapes& f) {
         f.parent->transform().localScale = {3, 3, 3};
     }},
    {"MovedUnderAnotherParent", 1,
     [](KeptShapes& f) {
         f.target->transform().SetParent(&f.elsewhere->transform(), false);
         // The new parent stands at z = 8, so local z = -8 brings the sphere back onto the ray,
         // now at x = 3.
         f.target->transform().localPosition = {3, 0, -8};
     }},
    {"BoxResized", 0, [](KeptShapes& f) { static_cast<BoxCollider*>(f.target)->size.x = 4; }},
    {"CenterMoved", 0,
     [](KeptShapes& f) {
         // Shifts the box 1.5 towards the origin while its transform stays untouched, so the
         // transform stamp alone cannot reveal it.
         f.target->center = {-1.5f, 0, 0};
     }},
    {"SphereGrown", 1, [](KeptShapes& f) { static_cast<SphereCollider*>(f.target)->radius = 2; }},
    {"CapsuleLengthened", 2,
     [](KeptShapes& f) { static_cast<CapsuleCollider*>(f.target)->height = 5; }},
    {"CapsuleTurnedUpright", 2,
     [](KeptShapes& f) { static_cast<CapsuleCollider*>(f.target)->direction = 1; }},
    {"BecameATriggerThatRaysSkip", 0,
     [](KeptShapes& f) {
         f.target->isTrigger = true;
         // Both lines are needed: a trigger is still hit while the global setting lets rays hit
         // triggers.
         f.physics().settings.queriesHitTriggers = false;
     }},
    {"LayerIgnoredByRays", 1,
     [](KeptShapes& f) { f.target->gameObject().SetLayer(Physics::IgnoreRaycastLayer); }},
    {"Disabled", 2, [](KeptShapes& f) { f.target->SetEnabled(false); }},
    {"ParentDeactivated", 0, [](KeptShapes& f) { f.parent->SetActive(false); }},
    {"Destroyed", 1, [](KeptShapes& f) { f.world.DestroyImmediate(&f.target->gameObject()); }},
    {"NewColliderInFront", 2,
     [](KeptShapes& f) {
         // Nothing about the target changes; the query has to notice a collider made after the
         // first ray.
         f.Sphere("front", {2, 0, 0}, 0.5f);
     }},
};

// Combine runs every change twice, with 0 and with 40 fillers.
INSTANTIATE_TEST_SUITE_P(Cases, KeptShapeChanges,
                         ::testing::Combine(::testing::ValuesIn(kChanges),
                                            ::testing::Values(0, 40)),
                         [](const auto& info) {
                             // The suffix keeps the two runs of a change apart, as in
                             // "DisabledAlone" and "DisabledWithGrid"; test names within a suite
                             // must be unique.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithGrid" : "Alone");
                         });

// Two colliders met at the very same distance: the first made wins, whatever order the grid
// offers them in (moving the first away and back lists it after the second).
class EqualDistances : public KeptShapes, public ::testing::WithParamInterface<int> {};

TEST_P(EqualDistances, TheFirstMadeComesFirst) {
    for (int i = 0; i < GetParam(); ++i)
        Box("filler", {-30.0f + 1.5f * static_cast<float>(i % 40), 0, -20}, {1, 1, 1});
    BoxCollider* first = Box("first", {5.5f, 0, 0}, {1, 1, 1});
    Box("second", {5.5f, 0, 0}, {1, 1, 1});
    Box("beside", {5.5f, 0, 1}, {1, 1, 1});  // shares the face plane; met only along z = 0.5
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.collider->name());
        return out;
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "after the first moved away and back" : "as made");
        // All three boxes have their face at 5.5 - 0.5 = 5, and z = 0.5 is the edge where the
        // first two end and the third begins, so the distances tie.
        auto hit = Physics::Raycast({0, 0, 0.5f}, {1, 0, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->name(), "first");
        EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0.5f}, {1, 0, 0})),
                  (std::vector<std::string>{"first", "second", "beside"}));
        first->transform().SetPosition({-50, 0, 50});
        // The result does not matter, but the call does: it lets a query see the box at its far
        // place. Without it the two moves would cancel out unseen and the second pass would repeat
        // the first.
        Physics::Raycast({0, 0, 0}, {1, 0, 0});
        first->transform().SetPosition({5.5f, 0, 0});
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, EqualDistances, ::testing::Values(0, 40), [](const auto& info) {
    return std::string(info.param ? "WithGrid" : "Alone");
});

}  // namespace
