/*
 * Simulates rigid bodies in steps of 0.02 s and checks falling, forces, drag, contacts, pushes
 * between bodies, triggers and the events they raise. The fixture builds floors and bodies, and a
 * driver component imposes a horizontal velocity in each fixed step. Expected values are worked
 * out by hand: velocity changes before position, and overlaps are shared by inverse mass. Event
 * texts end in "@" and a step number, which lets the contact tests demand an unbroken run of
 * steps.
 */
#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

using Events = std::vector<std::string>;

enum class Shape { Sphere, Capsule, Box };

class Bodies : public PhysicsTest {
protected:
    // A floor whose top is y = 0.
    BoxCollider* Floor(const Vector3& center = {0, -0.5f, 0}, const Vector3& size = {20, 1, 20}) {
        return Box("floor", center, size);
    }
    // A dynamic body of the given shape, one unit across, its lowest point at `bottom`.
    Rigidbody* Body(const std::string& name, Shape shape, const Vector3& bottom, float mass = 1) {
        // Transforms sit at the centre, so the lowest point is raised by half the height: 1 for
        // the capsule of height 2, 0.5 for the sphere and the box.
        GameObject* go =
            Object(name, bottom + Vector3{0, shape == Shape::Capsule ? 1.0f : 0.5f, 0});
        auto* body = go->AddComponent<Rigidbody>();
        body->mass = mass;
        switch (shape) {
            case Shape::Sphere:
                go->AddComponent<SphereCollider>()->radius = 0.5f;
                break;
            case Shape::Capsule:
                go->AddComponentWith<CapsuleCollider>([](CapsuleCollider& c) {
                    c.radius = 0.5f;
                    c.height = 2;
                });
                break;
            case Shape::Box:
                go->AddComponent<BoxCollider>()->size = {1, 1, 1};
                break;
        }
        return body;
    }
    // Placed by its centre and free of gravity, so a test sees just the force, drag or push it
    // sets up.
    Rigidbody* Ball(const std::string& name, const Vector3& center, float radius = 0.5f,
                    float mass = 1) {
        GameObject* go = Object(name, center);
        auto* body = go->AddComponent<Rigidbody>();
        body->mass = mass;
        body->useGravity = false;
        go->AddComponent<SphereCollider>()->radius = radius;
        return body;
    }
    // Frames are as long as a fixed step, so n frames give n physics steps and the step numbers in
    // events can be compared with n.
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) world.Step(0.02);
    }
};

// Sets its body's horizontal velocity in every fixed step and keeps the vertical one.
struct Driver : Component {
    Vector3 horizontal;
    void FixedUpdate() override {
        // Needs a Rigidbody on the same object; the result is used without a null check.
        auto* body = GetComponent<Rigidbody>();
        // The vertical part is read back from the body, so the speed gained from gravity builds up
        // instead of being reset in each step.
        body->velocity = {horizontal.x, body->velocity.y, horizontal.z};
    }
};

struct DropCase {
    const char* name;
    Shape shape;
    float bottom;  // of the body's height, its lowest point
};

class Drops : public Bodies, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, ADroppedBodyComesToRestOnTheFloorAndStaysInContactEveryStep) {
    Floor();
    Rigidbody* body = Body("body", GetParam().shape, {0, GetParam().bottom, 0});
    Listen(&body->gameObject(), "body");
    // Distance from the lowest point to the centre, 1 for the capsule and 0.5 otherwise. Taking it
    // off the final height leaves the lowest point, which should be at 0 for each shape.
    const float above = body->transform().position().y - GetParam().bottom;
    RunSteps(100);

    const Vector3 p = body->transform().position();
    EXPECT_NEAR(p.y - above, 0.0f, 0.01f) << "rests on the floor's top, neither in it nor above";
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_NEAR(body->velocity.y, 0.0f, 1e-4f);

    // One Enter when it lands, then a Stay in every later step.
    Events got = Take();
    ASSERT_FALSE(got.empty());
    const std::string& enter = got.front();
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    ASSERT_EQ(enter.rfind("body CollisionEnter floor @", 0), 0u) << enter;
    const int landed = std::stoi(enter.substr(enter.find('@') + 1));
    EXPECT_GT(landed, 1) << "it had to fall first";
    Events expected{enter};
    // Landing in step 16, for example, would require 84 Stays, numbered 17 to 100. A single missed
    // contact or a second Enter breaks the equality.
    for (int step = landed + 1; step <= 100; ++step)
        expected.push_back("body CollisionStay floor @" + std::to_string(step));
    EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Drops,
                         ::testing::Values(DropCase{"Sphere", Shape::Sphere, 0.5f},
                                           DropCase{"Capsule", Shape::Capsule, 0.5f},
                                           DropCase{"Box", Shape::Box, 0.5f},
                                           DropCase{"FromHigh", Shape::Sphere, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, AFreeFallFollowsGravityAndTheSettingChangesIt) {
    Rigidbody* body = Body("body", Shape::Sphere, {0, 100, 0});
    RunSteps(50);
    // Velocity first, then the move: after n steps v = g n dt and y falls by g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body->velocity.y, -9.81f, 1e-3f);
    // The centre starts at 100.5. 50 * 51 / 2 = 1275 and 9.81 * 0.0004 * 1275 is about 5.003, so
    // it ends near 95.497.
    EXPECT_NEAR(body->transform().position().y, 100.5f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2,
                1e-3f);

    // Changed in mid-run, so the next steps have to use the new value. The velocity is cleared to
    // drop the speed of the first fall.
    physics().settings.gravity = {1, 0, 0};
    body->velocity = {};
    RunSteps(50);
    EXPECT_NEAR(body->velocity.x, 1.0f, 1e-4f);
    // Exactly zero, because gravity now has no vertical part and the old speed was cleared.
    EXPECT_EQ(body->velocity.y, 0.0f);
}

struct DriveCase {
    const char* name;
    bool onFloor;
};

class Drives : public Bodies, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(Drives, HorizontalVelocitySetEachStepMovesTheBodyAndKeepsTheVerticalOne) {
    // Without the floor the same body starts at the same height and simply falls.
    if (GetParam().onFloor) Floor();
    Rigidbody* body = Body("body", Shape::Sphere, {0, 0, 0});
    body->gameObject().AddComponentWith<Driver>([](Driver& d) { d.horizontal = {3, 0, -2}; });
    RunSteps(50);
    const Vector3 p = body->transform().position();
    // 50 steps of 0.02 s make one second, so the distance covered equals the velocity: 3 along x
    // and -2 along z.
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p.z, -2.0f, 1e-3f);
    if (GetParam().onFloor) {
        EXPECT_NEAR(p.y, 0.5f, 0.01f);
        EXPECT_NEAR(body->velocity.y, 0.0f, 1e-4f);
    } else {
        EXPECT_NEAR(body->velocity.y, -9.81f, 1e-3f) << "the fall goes on under the driver";
    }
}

INSTANTIATE_TEST_SUITE_P(Ground, Drives,
                         ::testing::Values(DriveCase{"OnTheFloor", true},
                                           DriveCase{"InTheAir", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
    ForceMode mode;
    float mass;
    float applied;
    float speed;  // after one step
};

class Forces : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(Forces, EachModeChangesTheVelocityByItsRule) {
    const ForceCase& c = GetParam();
    Rigidbody* body = Ball("ball", {0, 0, 0}, 0.5f, c.mass);
    // Given before the step, the force waits for the next physics step, which uses it up.
    body->AddForce({0, 0, c.applied}, c.mode);
    world.Step(0.02);
    EXPECT_NEAR(body->velocity.z, c.speed, 1e-5f);
    // The new speed already moves the body in the same step, hence speed * 0.02.
    EXPECT_NEAR(body->transform().position().z, c.speed * 0.02f, 1e-6f);
    world.Step(0.02);
    EXPECT_NEAR(body->velocity.z, c.speed, 1e-5f) << "applied once, not again";
}

// Impulse divides by mass: -5 / 2 = -2.5. VelocityChange ignores mass. Force uses mass and time,
// 100 / 2 * 0.02 = 1, and Acceleration uses time alone, 100 * 0.02 = 2.
INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{ForceMode::Impulse, 1, -5, -5},
                                           ForceCase{ForceMode::Impulse, 2, -5, -2.5f},
                                           ForceCase{ForceMode::Impulse, 10, -5, -0.5f},
                                           ForceCase{ForceMode::VelocityChange, 10, -5, -5},
                                           // over one step of 0.02 s
                                           ForceCase{ForceMode::Force, 2, 100, 1},
                                           ForceCase{ForceMode::Acceleration, 2, 100, 2}));

TEST_F(Bodies, DragSlowsTheBodyEachStep) {
    Rigidbody* body = Ball("ball", {0, 0, 0});
    body->drag = 5;
    body->velocity = {0, 0, 10};
    world.Step(0.02);
    // 1.1 is 1 + 5 * 0.02: the speed is divided by it, giving about 9.091. Multiplying by 1 - 0.1
    // would give 9.0 and miss the tolerance.
    EXPECT_NEAR(body->velocity.z, 10 / 1.1f, 1e-4f);
    RunSteps(500);
    // After 501 steps in all, 10 / 1.1^501 is about 2e-20, tiny but still above zero in a float.
    EXPECT_GT(body->velocity.z, 0.0f) << "drag slows, never turns back";
    EXPECT_LT(body->velocity.z, 1e-3f);
}

struct WallCase {
    const char* name;
    float speed;
};

class Walls : public Bodies, public ::testing::WithParamInterface<WallCase> {};

TEST_P(Walls, ABodyDrivenIntoAWallStopsAtItWithNoSpeedIntoIt) {
    Floor();
    Box("wall", {3.1f, 1, 0}, {0.2f, 2, 4});  // its face at x = 3
    Rigidbody* body = Body("body", Shape::Sphere, {0, 0, 0});
    body->gameObject().AddComponentWith<Driver>([&](Driver& d) {
        d.horizontal = {GetParam().speed, 0, 0.5f};
    });
    // At speed 5 the body moves 0.1 a step and reaches the wall after about 25 steps. At 150 it
    // would move 3 units in one step, many times the wall's thickness of 0.2.
    RunSteps(60);
    const Vector3 p = body->transform().position();
    // The face at 3 less the radius of 0.5.
    EXPECT_NEAR(p.x, 2.5f, 0.01f) << "stopped at the face, not in or through the wall";
    EXPECT_EQ(body->velocity.x, 0.0f) << "no speed left into the wall";
    // The motion along the wall is not slowed: 0.5 * 60 * 0.02 = 0.6.
    EXPECT_NEAR(p.z, 0.6f, 1e-3f) << "it slides along the wall";
}

INSTANTIATE_TEST_SUITE_P(Speeds, Walls,
                         ::testing::Values(WallCase{"Walking", 5}, WallCase{"Thrown", 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, TwoDynamicBodiesSharePushAndSpeedByInverseMass) {
    // Spheres of radius 0.5 with centres 0.8 apart overlap by 0.2.
    Rigidbody* heavy = Ball("heavy", {0, 0, 0}, 0.5f, 10);
    Rigidbody* light = Ball("light", {0.8f, 0, 0}, 0.5f, 1);
    world.Step(0.02);
    // Inverse masses are 1 and 0.1, so the light ball takes 1 / 1.1 = 10 / 11 of the overlap,
    // about 0.182, and the heavy one the remaining 0.018.
    EXPECT_NEAR(light->transform().position().x - 0.8f, 0.2f * 10 / 11, 1e-5f);
    EXPECT_NEAR(heavy->transform().position().x, -0.2f * 1 / 11, 1e-5f);

    // Closing on each other, they end with one common speed along the normal, momentum kept.
    heavy->velocity = {1, 0, 0};
    light->velocity = {-1, 0, 0};
    world.Step(0.02);
    EXPECT_NEAR(heavy->velocity.x, light->velocity.x, 1e-5f);
    // Momentum before is 10 * 1 - 1 = 9. Shared by a mass of 11, the common speed is about 0.818.
    EXPECT_NEAR(10 * heavy->velocity.x + light->velocity.x, 9.0f, 1e-4f);
}

TEST_F(Bodies, KinematicBodiesAndStaticCollidersNeverGiveWay) {
    GameObject* mover = Object("kinematic", {0, 0, 0});
    auto* kinematic = mover->AddComponent<Rigidbody>();
    kinematic->isKinematic = true;
    kinematic->velocity = {0, 0, 3};  // data only
    mover->AddComponent<SphereCollider>()->radius = 0.5f;
    Box("static", {5, 0, 0}, {1, 1, 1});
    Rigidbody* a = Ball("a", {0.8f, 0, 0});
    Rigidbody* b = Ball("b", {5.8f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(mover->transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(world.Find("static")->transform().position(), Vector3(5, 0, 0));
    // The balls overlap by 0.2. The kinematic one takes no share, so `a` moves from 0.8 to 1.0,
    // where the two radii of 0.5 just touch.
    EXPECT_NEAR(a->transform().position().x, 1.0f, 1e-5f) << "the whole push goes to the body";
    // The static box ends at 5.5 and the ball reaches in to 5.3, so the full 0.2 takes it from 5.8
    // to 6.0.
    EXPECT_NEAR(b->transform().position().x, 6.0f, 1e-5f);

    // A kinematic body moved into a dynamic one pushes it along.
    mover->transform().SetPosition({0.3f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(mover->transform().position(), Vector3(0.3f, 0, 0));
    // The new centre of the mover plus both radii: 0.3 + 1 = 1.3.
    EXPECT_NEAR(a->transform().position().x, 1.3f, 1e-5f);
}

TEST_F(Bodies, ATriggerBlocksNothingAndStillReports) {
    // The last argument of Box makes the collider a trigger. The zone spans y from 1.5 to 2.5,
    // below the ball's start at 4.5.
    Listen(&Box("zone", {0, 2, 0}, {4, 1, 4}, true)->gameObject(), "zone");
    Rigidbody* body = Body("body", Shape::Sphere, {0, 4, 0});
    // In 60 steps the ball falls about 7.2 units, far enough to enter the zone and leave it again.
    RunSteps(60);
    EXPECT_LT(body->transform().position().y, 0.0f) << "fell through the zone";
    Events got = Take();
    // Enter and Exit are the least that must arrive; what lies between them is not pinned down.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front().rfind("zone TriggerEnter body @", 0), 0u) << got.front();
    EXPECT_EQ(got.back().rfind("zone TriggerExit body @", 0), 0u) << got.back();
}

TEST_F(Bodies, BodiesPressedTogetherKeepTheirContactEveryStep) {
    Floor();
    Rigidbody* a = Body("a", Shape::Capsule, {-0.6f, 0, 0});
    Rigidbody* b = Body("b", Shape::Capsule, {0.6f, 0, 0});
    // The capsules start 0.2 apart and stand on the floor for ten steps before listening begins.
    RunSteps(10);
    Listen(&a->gameObject(), "a");
    for (int i = 0; i < 50; ++i) {
        // A force lasts for one step, so it is given anew before each one to keep the two pressed
        // together.
        a->AddForce({20, 0, 0});
        b->AddForce({-20, 0, 0});
        world.Step(0.02);
    }
    // `a` also touches the floor, so its events are filtered down to those that name `b`.
    Events stays;
    for (const std::string& e : Take())
        if (e.find(" b @") != std::string::npos) stays.push_back(e);
    ASSERT_FALSE(stays.empty());
    const int first = std::stoi(stays.front().substr(stays.front().find('@') + 1));
    Events expected{stays.front()};
    // Step numbers count from the start of the world, not from Listen: 10 steps to settle and 50
    // pressed make 60.
    for (int step = first + 1; step <= 60; ++step)
        expected.push_back("a CollisionStay b @" + std::to_string(step));
    EXPECT_EQ(stays, expected);
    // Pressed, they stand side by side: not in each other, not apart.
    EXPECT_NEAR(b->transform().position().x - a->transform().position().x, 1.0f, 0.02f);
}

TEST_F(Bodies, AStackOfBoxesSettlesWithoutSinking) {
    Floor();
    Rigidbody* low = Body("low", Shape::Box, {0, 0, 0});
    // Each upper box starts 0.05 above the one below, so it has to land and settle. The top one
    // has five times the mass, to press on the stack.
    Rigidbody* mid = Body("mid", Shape::Box, {0, 1.05f, 0});
    Rigidbody* top = Body("top", Shape::Box, {0, 2.1f, 0}, 5);
    RunSteps(150);
    EXPECT_NEAR(low->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(mid->transform().position().y, 1.5f, 0.04f);
    // The tolerance grows by 0.02 per level, since the small error of each contact adds up through
    // the stack.
    EXPECT_NEAR(top->transform().position().y, 2.5f, 0.06f);
    EXPECT_NEAR(top->transform().position().x, 0.0f, 1e-4f) << "pushed straight up, no drift";
}

TEST_F(Bodies, ABallRollsOffATileEdgeAndLandsWhereItsTransformIsPut) {
    Floor({0, -0.5f, 0}, {2, 1, 2});   // a tile |x| < 1
    Floor({10, -0.5f, 0}, {2, 1, 2});  // another one further on
    Rigidbody* ball = Body("ball", Shape::Sphere, {0, 0, 0});
    ball->gameObject().AddComponentWith<Driver>([](Driver& d) { d.horizontal = {2, 0, 0}; });
    // 25 steps of 2 * 0.02 = 0.04 add up to 1.
    RunSteps(25);  // x = 1: its centre is over the edge
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "still on the tile";
    RunSteps(50);
    EXPECT_LT(ball->transform().position().y, -1.0f) << "fell off past the edge";

    // Put back on the other tile by code, it lands there and rolls on.
    ball->GetComponent<Driver>()->horizontal = {};
    // Without this the speed gained in the fall would carry over to the new place.
    ball->velocity = {};
    // The centre at y = 1 leaves the ball a drop of 0.5 onto the tile.
    ball->transform().SetPosition({10, 1, 0});
    RunSteps(50);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    // The drive was set to zero, so the ball stays at the x it was given.
    EXPECT_NEAR(ball->transform().position().x, 10.0f, 1e-4f);
}

TEST_F(Bodies, DisabledOrInactiveBodiesAreNotSimulated) {
    Rigidbody* off = Body("off", Shape::Sphere, {0, 5, 0});
    Rigidbody* hidden = Body("hidden", Shape::Sphere, {3, 5, 0});
    // Two ways to leave the simulation: switching off the component, or deactivating its whole
    // object.
    off->SetEnabled(false);
    hidden->gameObject().SetActive(false);
    RunSteps(10);
    // Compared exactly, because a body that is not simulated must not have its transform moved at
    // all.
    EXPECT_EQ(off->transform().position().y, 5.5f);
    EXPECT_EQ(hidden->transform().position().y, 5.5f);
    EXPECT_EQ(physics().bodies().size(), 0u);
    off->SetEnabled(true);
    world.Step(0.02);
    // Enabling it again is enough to bring it back: gravity acts in the very next step.
    EXPECT_LT(off->transform().position().y, 5.5f);
}

}  // namespace
