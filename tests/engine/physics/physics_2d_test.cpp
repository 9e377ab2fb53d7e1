/*
 * Tests flat physics: the overlap of circles and boxes, contact callbacks and the motion of 2D
 * bodies, followed by a falling 3D sphere and the limit on fixed steps per frame. The 2D tests
 * build colliders with the helpers of Physics2D, attach a ContactLog2D to the objects that should
 * listen, advance the world and compare the lines gathered in the fixture's events. Step numbers
 * are part of those lines, so the count of steps already run matters. Take empties the log, so a
 * later check sees just what was written after the previous one.
 */
#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

using Events = std::vector<std::string>;

// Writes the 2D contact callbacks as the 3D log does, with a "2D" mark.
struct ContactLog2D : Component, IContactListener {
    std::string id;
    std::vector<std::string>* out = nullptr;

    // out must already point at a list when the first callback arrives; Listen2D sets it as it
    // adds the component.
    void Record(const char* what, const Collider& other) {
        out->push_back(id + " " + what + " " + other.name() + " @" +
                       std::to_string(PhysicsSystem::Of(world()).stepCount()));
    }
    void OnTriggerEnter2D(Collider2D& o) override { Record("TriggerEnter2D", o); }
    void OnTriggerStay2D(Collider2D& o) override { Record("TriggerStay2D", o); }
    void OnTriggerExit2D(Collider2D& o) override { Record("TriggerExit2D", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Record("CollisionEnter2D", *c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        Record("CollisionStay2D", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        Record("CollisionExit2D", *c.collider);
    }
    // A 3D delivery here would be a pair across the kinds.
    void OnTriggerEnter(Collider& o) override { Record("TriggerEnter", o); }
    void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", *c.collider); }
};

class Physics2D : public PhysicsTest {
protected:
    CircleCollider2D* Circle(const std::string& name, Vector2 at, float radius,
                             bool trigger = false) {
        return Object(name, {at.x, at.y, 0})
            ->AddComponentWith<CircleCollider2D>([&](CircleCollider2D& c) {
                c.radius = radius;
                c.isTrigger = trigger;
            });
    }
    BoxCollider2D* Rect(const std::string& name, Vector2 at, Vector2 size, float turn = 0,
                        bool trigger = false) {
        GameObject* go = Object(name, {at.x, at.y, 0});
        // The turn is in degrees about z, the axis that keeps the outline in the plane.
        go->transform().SetRotation(Quaternion::Euler(0, 0, turn));
        return go->AddComponentWith<BoxCollider2D>([&](BoxCollider2D& b) {
            b.size = size;
            b.isTrigger = trigger;
        });
    }
    ContactLog2D* Listen2D(GameObject* go, const std::string& id) {
        return go->AddComponentWith<ContactLog2D>([&](ContactLog2D& l) {
            l.id = id;
            l.out = &events;
        });
    }
    // Each pass advances the world by one fixed step's length, which is what lets the expected
    // logs name step numbers: after RunSteps(2), the next step's contacts are stamped @3.
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) world.Step(0.02);
    }
};

struct PairCase {
    const char* name;
    // Each side: a circle (size.y == 0, radius size.x) or a box, at a place and a turn.
    Vector2 atA, sizeA;
    float turnA;
    Vector2 atB, sizeB;
    float turnB;
    bool overlap;
};

class Pairs2D : public Physics2D, public ::testing::WithParamInterface<PairCase> {
protected:
    // A height of zero marks a circle. Its turn is dropped, since turning a circle about its
    // centre changes nothing.
    Collider2D* Side(const std::string& name, Vector2 at, Vector2 size, float turn) {
        if (size.y == 0) return Circle(name, at, size.x);
        return Rect(name, at, size, turn);
    }
};

// Asks in both orders, because the answer must not depend on which shape is named first.
TEST_P(Pairs2D, OverlapIsThatOfTheOutlinesInThePlane) {
    const PairCase& c = GetParam();
    Collider2D* a = Side("a", c.atA, c.sizeA, c.turnA);
    Collider2D* b = Side("b", c.atB, c.sizeB, c.turnB);
    // Whatever their depth: z plays no part.
    b->transform().SetPosition(b->transform().position() + Vector3{0, 0, 40});
    EXPECT_EQ(shapes::Overlap(a->worldShape(), b->worldShape()), c.overlap);
    EXPECT_EQ(shapes::Overlap(b->worldShape(), a->worldShape()), c.overlap);
}

// Touching is not overlapping: centres 2 apart with radii 1 + 1 give false. The diamond's point
// reaches 1.41, so with the square's 1 it passes 2.3, where an unturned box would stop at 2. The
// circle at (1.8, 1.8) is 2.55 from the diamond's centre, past 1 + 1, though their bounding boxes
// overlap. Seen in the stick's own axes, the circle at (150, -40) is 13.7 off its middle line,
// within 15 + 10; the one at (150, 10) is 60.7 off.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pairs2D,
    ::testing::Values(
        PairCase{"CirclesApart", {0, 0}, {1, 0}, 0, {2.1f, 0}, {1, 0}, 0, false},
        PairCase{"CirclesTouching", {0, 0}, {1, 0}, 0, {2, 0}, {1, 0}, 0, false},
        PairCase{"CirclesOverlapping", {0, 0}, {1, 0}, 0, {1.5f, 1}, {1, 0}, 0, true},
        PairCase{"BoxesSideBySide", {0, 0}, {2, 2}, 0, {2.01f, 0}, {2, 2}, 0, false},
        // A diamond's point reaches further than the square's side.
        PairCase{"TurnedBoxReachesOver", {0, 0}, {2, 2}, 45, {2.3f, 0}, {2, 2}, 0, true},
        PairCase{"TurnedBoxesCornerGap", {0, 0}, {2, 2}, 45, {2.9f, 2.9f}, {2, 2}, 45, false},
        PairCase{"CircleAtTurnedCornerGap", {0, 0}, {2, 2}, 45, {1.8f, 1.8f}, {1, 0}, 0, false},
        PairCase{"CircleOnLongThinStick", {0, 0}, {400, 30}, -20, {150, -40}, {10, 0}, 0, true},
        PairCase{"CircleAboveLongThinStick", {0, 0}, {400, 30}, -20, {150, 10}, {10, 0}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2D, ABodyPassingATriggerHearsEnterStayExitInOrderThroughThe2DHooks) {
    Listen2D(&Rect("gate", {0, 0}, {1, 4}, 0, true)->gameObject(), "gate");
    CircleCollider2D* ball = Circle("ball", {-2, 0}, 0.25f);
    // A pair needs a body on at least one side to report, and the gate has none. Being kinematic,
    // the ball moves by its FixedMover and not by gravity.
    ball->gameObject().AddComponent<Rigidbody2D>()->isKinematic = true;
    Listen2D(&ball->gameObject(), "ball");
    ball->gameObject().AddComponent<physicstest::FixedMover>()->step = {0.5f, 0, 0};
    // Within reach of the gate at x = -0.5, 0 and 0.5; the lower id hears first.
    RunSteps(8);
    // The mover acts before the physics step, so the ball is tested at -1.5, -1, -0.5, 0, 0.5 and
    // 1 in steps 1 to 6. It touches while nearer than 0.5 + 0.25 = 0.75, which gives enter at 3
    // and exit at 6. Steps 7 and 8 must add nothing.
    const Events want = {"gate TriggerEnter2D ball @3", "ball TriggerEnter2D gate @3",
                         "gate TriggerStay2D ball @4",  "ball TriggerStay2D gate @4",
                         "gate TriggerStay2D ball @5",  "ball TriggerStay2D gate @5",
                         "gate TriggerExit2D ball @6",  "ball TriggerExit2D gate @6"};
    EXPECT_EQ(Take(), want);
}

TEST_F(Physics2D, A2DAndA3DColliderInOnePlaceNeverMeet) {
    // Each side has a body of the other kind only, then of both kinds.
    CircleCollider2D* flat = Circle("flat", {0, 0}, 1);
    flat->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    Listen2D(&flat->gameObject(), "flat");
    // The last argument gives the sphere a kinematic 3D body, so each object now has a 3D body and
    // a missing body cannot explain the silence between the two kinds. Both listeners also record
    // 3D enter callbacks, so a mixed pair would show through either set of hooks.
    SphereCollider* round = Sphere("round", {0, 0, 0}, 1, false, true);
    Listen2D(&round->gameObject(), "round");
    RunSteps(3);
    EXPECT_TRUE(Take().empty()) << "a 3D body does not own a 2D collider";
    flat->gameObject().AddComponent<Rigidbody2D>()->isKinematic = true;
    RunSteps(3);
    EXPECT_TRUE(Take().empty()) << "a 2D and a 3D collider make no pair";
    // And the 3D queries do not see the flat one.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2).size(), 1u);
    // The circle and the sphere have the same centre and radius, so a ray that saw the flat one
    // would have two candidates at the same distance. The check on the collider itself tells them
    // apart.
    auto hit = Physics::Raycast({-5, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, round);
}

TEST_F(Physics2D, TwoStaticFlatCollidersReportNothingAndAKinematicBodyMakesThemReport) {
    BoxCollider2D* wall = Rect("wall", {0, 0}, {2, 2});
    Listen2D(&wall->gameObject(), "wall");
    // The post spans x from 0.5 to 1.5 and the wall ends at 1, so they overlap from the start.
    // Only the missing body keeps them quiet.
    Circle("post", {1, 0}, 0.5f);
    RunSteps(2);
    EXPECT_TRUE(Take().empty());
    wall->gameObject().AddComponent<Rigidbody2D>()->isKinematic = true;
    RunSteps(1);
    // Two steps have already run, so the contact begins in step 3. The post has no listener, which
    // leaves a single line.
    EXPECT_EQ(Take(), (Events{"wall CollisionEnter2D post @3"}));
}

TEST_F(Physics2D, ADynamicBodyFallsByScaledGravityAndStopsOnASolidWithoutBouncing) {
    Rect("floor", {0, -0.5f}, {20, 1});
    CircleCollider2D* ball = Circle("ball", {0, 4}, 0.5f);
    auto* body = ball->gameObject().AddComponent<Rigidbody2D>();
    body->gravityScale = 2;
    ball->transform().SetPosition({0, 4, 7});
    RunSteps(1);
    // One step: v = g · scale · dt, then a move by it.
    EXPECT_NEAR(body->velocity.y, -9.81f * 2 * 0.02f, 1e-4f);
    // The velocity is updated before the move, so the first step already shifts the ball: v =
    // -0.3924 and y = 4 - 0.0078. Moving with the old velocity would leave it at 4.
    EXPECT_NEAR(ball->transform().position().y, 4 - 9.81f * 2 * 0.02f * 0.02f, 1e-5f);
    Listen2D(&ball->gameObject(), "ball");
    // The ball has 3.5 units to fall at 19.62 units/s², about 0.6 s or 30 steps. The other 70 or
    // so steps show that it stays at rest.
    RunSteps(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->velocity.y, 0, 1e-3f) << "no bounce";
    EXPECT_FLOAT_EQ(ball->transform().position().x, 0) << "no sideways push or turn";
    EXPECT_FLOAT_EQ(ball->transform().position().z, 7) << "z is left alone";
    Events got = Take();
    ASSERT_FALSE(got.empty());
    // rfind with position 0 matches only at the start of the line, so the callback and the names
    // are checked while the step number stays free.
    EXPECT_EQ(got.front().rfind("ball CollisionEnter2D floor", 0), 0u) << got.front();
    EXPECT_EQ(got.back().rfind("ball CollisionStay2D floor", 0), 0u) << "it keeps resting";
}

TEST_F(Physics2D, AForceActsOverTheNextStepAndAnImpulseAtOnce) {
    GameObject* go = Object("ring", {0, 0, 0});
    auto* body = go->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->mass = 2;
    // Velocity changes by impulse / mass at once: 100 / 2 = 50. With gravity scaled to zero,
    // nothing else alters it.
    body->AddForce({0, 100}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body->velocity.y, 50);
    body->AddForce({0, 1000});
    EXPECT_FLOAT_EQ(body->velocity.y, 50) << "a force waits for the step";
    RunSteps(1);
    // A force is spread over the step: 1000 / 2 · 0.02 adds 10, giving 60. The next step must
    // leave 60 unchanged, or the force was not cleared after use.
    EXPECT_FLOAT_EQ(body->velocity.y, 50 + 1000 / 2 * 0.02f);
    RunSteps(1);
    EXPECT_FLOAT_EQ(body->velocity.y, 60) << "and acts once";
}

TEST_F(Physics2D, A2DBodyOwnsTheFlatCollidersBelowIt) {
    // A ring of two small colliders on children of the body: both are its shape, and the
    // body's object hears their contacts.
    GameObject* ring = Object("Ring", {0, 0, 0});
    auto* body = ring->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    Listen2D(ring, "ring");
    for (float y : {1.0f, -1.0f}) {
        GameObject* part = Object(y > 0 ? "top" : "bottom", {0, y, 0}, &ring->transform());
        part->AddComponent<CircleCollider2D>()->radius = 0.2f;
    }
    // The stick spans y from -1 to -0.7 and the lower circle reaches up to -0.8, so they overlap.
    // The upper circle ends at 0.8, well clear, which is why one line is expected.
    Rect("stick", {0, -0.85f}, {10, 0.3f});
    RunSteps(1);
    EXPECT_EQ(Take(), (Events{"ring CollisionEnter2D stick @1"}));
}

TEST_F(PhysicsTest, ASphereRestsOnATileRollsOffItsEdgeWhenMovedAndFallsTenUnitsInAbout1_43s) {
    Box("tile", {0, -0.5f, 0}, {2, 1, 2});
    GameObject* sphere = Object("Sphere", {0, 0.5f, 0});
    sphere->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* body = sphere->AddComponent<Rigidbody>();
    for (int i = 0; i < 50; ++i) world.Step(1.0 / 60);
    EXPECT_NEAR(sphere->transform().position().y, 0.5f, 0.02f) << "rests on the tile";
    // Rolled along by its transform, as the runner moves it: still on the tile.
    for (int i = 0; i < 30; ++i) {
        // Thirty moves of 1/60 add up to 0.5, and the tile reaches x = 1, so the centre is still
        // over it.
        sphere->transform().Translate({1.0f / 60, 0, 0});
        world.Step(1.0 / 60);
    }
    EXPECT_NEAR(sphere->transform().position().y, 0.5f, 0.02f);
    // Then put past the edge at once: it falls from rest.
    sphere->transform().Translate({2, 0, 0});
    const float startY = sphere->transform().position().y;
    double t = 0;
    // Falling 10 units from rest takes sqrt(20 / 9.81) = 1.43 s and ends near 14 units/s. The
    // bound of 5 s ends the loop if the sphere never falls.
    while (sphere->transform().position().y > startY - 10 && t < 5) {
        world.Step(1.0 / 60);
        t += 1.0 / 60;
    }
    EXPECT_NEAR(t, 1.43, 0.05);
    EXPECT_LT(body->velocity.y, -13);
}

struct ScaleCase {
    float scale;
    // The lower bound for the busiest frame, not an upper one; the upper limit is 17 for every
    // scale.
    int mostSteps;
};

class FrameCut : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

// Counts its fixed steps.
struct StepCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_P(FrameCut, AFrameRunsAtMostAboutSeventeenFixedStepsAtAnyTimeScale) {
    auto* counter = world.CreateObject("counter")->AddComponent<StepCounter>();
    world.time().timeScale = GetParam().scale;
    world.Step(1.0 / 60);
    int most = 0;
    for (int i = 0; i < 30; ++i) {
        const int before = counter->steps;
        world.Step(1.0 / 60);
        // Keeps the busiest frame, since the count varies between frames: at scale 1 a frame of
        // 1/60 s is shorter than a step of 0.02 s, so some frames run no step at all.
        most = std::max(most, counter->steps - before);
        EXPECT_LE(world.time().deltaTime, world.time().maximumDeltaTime + 1e-6f);
    }
    EXPECT_LE(most, 17);
    EXPECT_GE(most, GetParam().mostSteps);
    EXPECT_NEAR(world.time().deltaTime,
                std::min(GetParam().scale / 60.0f, world.time().maximumDeltaTime), 1e-6f);
    EXPECT_NEAR(world.time().unscaledDeltaTime, 1.0f / 60, 1e-6f);
}

// At scale 20 a frame covers 0.333 s, or 16 to 17 steps of 0.02 s. At scale 100 it would be 1.67 s
// and 83 steps, so there the cap on deltaTime must act.
INSTANTIATE_TEST_SUITE_P(Scales, FrameCut,
                         ::testing::Values(ScaleCase{1, 1}, ScaleCase{20, 16}, ScaleCase{100, 16}));

}  // namespace
