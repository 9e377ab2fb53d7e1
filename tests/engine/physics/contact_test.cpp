#include <stdexcept>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "support/test_environment.h"

using namespace engine;
using physicstest::ContactLog;
using physicstest::FixedMover;
using physicstest::PhysicsTest;

namespace {

using Events = std::vector<std::string>;

class Contacts : public PhysicsTest {
protected:
    // A trigger zone |x| < 1 and a ball of radius 0.5 that enters from x = -3 at 0.5 per fixed
    // step: it overlaps after the moves of steps 4..8 (x = -1 .. 1).
    void PassBallThroughZone(double frame) {
        Listen(&Box("zone", {0, 0, 0}, {2, 2, 2}, true)->gameObject(), "zone");
        auto* ball = Sphere("ball", {-3, 0, 0}, 0.5f, false, true);
        ball->gameObject().AddComponentWith<FixedMover>([](FixedMover& m) {
            m.step = {0.5f, 0, 0};
        });
        Listen(&ball->gameObject(), "ball");
        while (physics().stepCount() < 10) world.Step(frame);
    }
};

class ContactsPerFrameLength : public Contacts, public ::testing::WithParamInterface<double> {};

TEST_P(ContactsPerFrameLength, TriggerEntersStaysEachFixedStepAndExits) {
    PassBallThroughZone(GetParam());
    Events expected = {"zone TriggerEnter ball @4", "ball TriggerEnter zone @4"};
    for (int step = 5; step <= 8; ++step) {
        expected.push_back("zone TriggerStay ball @" + std::to_string(step));
        expected.push_back("ball TriggerStay zone @" + std::to_string(step));
    }
    expected.push_back("zone TriggerExit ball @9");
    expected.push_back("ball TriggerExit zone @9");
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(physics().contactCount(), 0);
}

// Several fixed steps in one long frame report exactly as one step per frame does.
INSTANTIATE_TEST_SUITE_P(FrameLengths, ContactsPerFrameLength, ::testing::Values(0.02, 0.06));

struct PairCase {
    const char* name;
    bool aTrigger, aBody, bTrigger, bBody;
    bool needRigidbody;
    const char* expected;  // the first callback the first side gets, or "" for none
};

class ContactKinds : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ContactKinds, KindAndRigidbodyRuleDecideWhatIsReported) {
    const PairCase& c = GetParam();
    physics().settings.contactsNeedRigidbody = c.needRigidbody;
    Listen(&Sphere("a", {0, 0, 0}, 1, c.aTrigger, c.aBody)->gameObject(), "a");
    Sphere("b", {1.5f, 0, 0}, 1, c.bTrigger, c.bBody);
    world.Step(0.02);
    Events got = Take();
    if (std::string(c.expected).empty())
        EXPECT_TRUE(got.empty()) << got.front();
    else
        EXPECT_EQ(got, Events{std::string("a ") + c.expected + " b @1"});
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactKinds,
    ::testing::Values(
        PairCase{"SolidBodyOnStatic", false, true, false, false, true, "CollisionEnter"},
        PairCase{"StaticOnSolidBody", false, false, false, true, true, "CollisionEnter"},
        PairCase{"TriggerOnBody", true, false, false, true, true, "TriggerEnter"},
        PairCase{"TwoTriggersOneBody", true, true, true, false, true, "TriggerEnter"},
        PairCase{"TwoStatics", false, false, false, false, true, ""},
        PairCase{"StaticTriggerOnStatic", true, false, false, false, true, ""},
        PairCase{"TwoStaticsWithoutTheRule", false, false, false, false, false, "CollisionEnter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TouchingIsNotOverlappingAndOneBodyNeverTouchesItself) {
    Listen(&Sphere("a", {0, 0, 0}, 1, false, true)->gameObject(), "a");
    Sphere("touching", {2, 0, 0}, 1);
    // Two colliders of one body (one on a child) overlap each other but are one mover.
    GameObject* body = Object("body", {10, 0, 0});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    body->AddComponent<SphereCollider>();
    Listen(body, "body");
    Object("part", {10.2f, 0, 0}, &body->transform())->AddComponent<SphereCollider>();
    world.RunFrames(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, ContactsGoToTheRigidbodyObjectAsWellAsTheColliderObject) {
    GameObject* body = Object("body", {0, 0, 0});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(body, "parent");
    GameObject* part = Object("part", {0, 0, 0}, &body->transform());
    part->AddComponent<SphereCollider>()->isTrigger = true;
    Listen(part, "child");
    Sphere("other", {0.5f, 0, 0}, 0.5f);
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"child TriggerEnter other @1", "parent TriggerEnter other @1"}));
}

TEST_F(PhysicsTest, DisabledListenersHearNothing) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    ContactLog* off = Listen(&zone->gameObject(), "off");
    off->SetEnabled(false);
    Listen(&zone->gameObject(), "on");
    Sphere("ball", {0, 0, 0}, 0.5f, false, true);
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"on TriggerEnter ball @1"}));
}

// ---- ends on leaving ---------------------------------------------------------------------------

class Leaving : public PhysicsTest {
protected:
    SphereCollider* ball = nullptr;
    void SetUp() override {
        Listen(&Box("zone", {0, 0, 0}, {2, 2, 2}, true)->gameObject(), "zone");
        ball = Sphere("ball", {0, 0, 0}, 0.5f, false, true);
        Listen(&ball->gameObject(), "ball");
        world.Step(0.02);
        ASSERT_EQ(Take(), (Events{"zone TriggerEnter ball @1", "ball TriggerEnter zone @1"}));
        zone = world.Find("zone")->GetComponent<Collider>();
        ASSERT_TRUE(physics().InContact(*zone, *ball));
    }
    Collider* zone = nullptr;
};

TEST_F(Leaving, DeactivationEndsAtOnceAndReactivationBeginsAgainNextStep) {
    ball->gameObject().SetActive(false);
    EXPECT_EQ(Take(), (Events{"zone TriggerExit ball @1"})) << "the deactivated side hears nothing";
    world.RunFrames(2);
    EXPECT_TRUE(Take().empty());
    ball->gameObject().SetActive(true);
    EXPECT_TRUE(Take().empty());
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"zone TriggerEnter ball @4", "ball TriggerEnter zone @4"}));
}

TEST_F(Leaving, DeactivatingAParentEndsTheContactsOfColliderBelow) {
    GameObject* holder = Object("holder", {0, 0, 0});
    ball->transform().SetParent(&holder->transform());
    holder->SetActive(false);
    EXPECT_EQ(Take(), (Events{"zone TriggerExit ball @1"}));
}

TEST_F(Leaving, DisablingTheColliderEndsForBothSidesAndEnablingBeginsAgain) {
    ball->SetEnabled(false);
    EXPECT_EQ(Take(), (Events{"zone TriggerExit ball @1", "ball TriggerExit zone @1"}));
    EXPECT_FALSE(physics().InContact(*zone, *ball));
    world.Step(0.02);
    EXPECT_TRUE(Take().empty());
    ball->SetEnabled(true);
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"zone TriggerEnter ball @3", "ball TriggerEnter zone @3"}));
}

TEST_F(Leaving, DestroyEndsAtTheEndOfTheFrameForTheOtherSideOnly) {
    Ref<Collider> ref(ball);
    world.Destroy(&ball->gameObject());
    EXPECT_TRUE(Take().empty()) << "nothing until the object really goes";
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"zone TriggerStay ball @2", "ball TriggerStay zone @2",
                              "zone TriggerExit ball @2"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(physics().contactCount(), 0);
    world.RunFrames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Leaving, DestroyImmediateOfTheColliderAloneEndsForTheOtherSide) {
    world.DestroyImmediate(ball);
    EXPECT_EQ(Take(), (Events{"zone TriggerExit ball @1"}));
    world.Step(0.02);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(physics().colliders().size(), 1u);
}

TEST(LeavingScenes, UnloadReachesOnlySurvivorsInOtherScenes) {
    testsupport::TestEnvironment env;
    World world;
    std::vector<std::string> events;
    auto add = [&](Scene& scene, const char* name, bool body) {
        GameObject* go = scene.CreateObject(name);
        if (body) go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<SphereCollider>();
        go->AddComponentWith<ContactLog>([&](ContactLog& l) {
            l.id = name;
            l.out = &events;
        });
    };
    Scene& keep = world.CreateScene("Keep");
    Scene& gone = world.CreateScene("Gone");
    add(keep, "survivor", true);
    add(gone, "leaver", false);
    add(gone, "neighbour", true);
    world.Step(0.02);
    events.clear();
    world.UnloadSceneAsync(gone);
    ASSERT_TRUE(world.RunUntil([&] { return world.GetSceneByName("Gone") == nullptr; }, 1));
    Events exits;
    for (const std::string& e : events)
        if (e.find("Exit") != std::string::npos) exits.push_back(e);
    // The survivor hears both objects of the unloaded scene go; they hear nothing themselves.
    std::string at = " @" + std::to_string(PhysicsSystem::Of(world).stepCount());
    EXPECT_EQ(exits, (Events{"survivor CollisionExit leaver" + at,
                             "survivor CollisionExit neighbour" + at}));
}

// ---- handlers that change the world ------------------------------------------------------------

struct Destroyer : Component, IContactListener {
    enum Mode { Other, OtherLater, Self } mode = Other;
    void OnTriggerEnter(Collider& other) override {
        if (mode == Other) world().DestroyImmediate(&other.gameObject());
        if (mode == OtherLater) world().Destroy(&other.gameObject());
        if (mode == Self) world().DestroyImmediate(&gameObject());
    }
};

class Handlers : public PhysicsTest {
protected:
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    void Build(Destroyer::Mode mode, bool destroyerOnBall) {
        zone = &Box("zone", {0, 0, 0}, {2, 2, 2}, true)->gameObject();
        ball = &Sphere("ball", {0, 0, 0}, 0.5f, false, true)->gameObject();
        GameObject* host = destroyerOnBall ? ball : zone;
        host->AddComponentWith<Destroyer>([mode](Destroyer& d) { d.mode = mode; });
        Listen(zone, "zone");
        Listen(ball, "ball");
    }
};

TEST_F(Handlers, DestroyingTheOtherAtOnceSkipsItsListenersAndEndsTheContact) {
    Build(Destroyer::Other, false);
    Ref<GameObject> gone(ball);
    world.Step(0.02);
    EXPECT_FALSE(gone);
    // The end is heard inside the destroying handler; the zone's later listener never hears a
    // begin, since the contact was over before its turn.
    EXPECT_EQ(Take(), (Events{"zone TriggerExit ball @1"}));
    world.RunFrames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(physics().contactCount(), 0);
}

TEST_F(Handlers, DestroyingTheOtherLaterLetsTheStepFinish) {
    Build(Destroyer::OtherLater, false);
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"zone TriggerEnter ball @1", "ball TriggerEnter zone @1",
                              "zone TriggerExit ball @1"}));
}

TEST_F(Handlers, DestroyingItselfStopsTheRestOfItsOwnObject) {
    Build(Destroyer::Self, true);
    Ref<GameObject> gone(ball);
    world.Step(0.02);
    EXPECT_FALSE(gone);
    EXPECT_EQ(Take(), (Events{"zone TriggerEnter ball @1", "zone TriggerExit ball @1"}));
}

TEST_F(PhysicsTest, DestroyingABallTouchingTwoZonesSilencesTheZoneNotYetEntered) {
    auto* first = Box("first", {-0.5f, 0, 0}, {2, 2, 2}, true);
    first->gameObject().AddComponent<Destroyer>();
    Listen(&first->gameObject(), "first");
    Listen(&Box("second", {0.5f, 0, 0}, {2, 2, 2}, true)->gameObject(), "second");
    Listen(&Sphere("ball", {0, 0, 0}, 0.5f, false, true)->gameObject(), "ball");
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"first TriggerExit ball @1"}))
        << "the second zone's contact ended before it began";
}

struct Thrower : Component, IContactListener {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("bad handler"); }
};

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->gameObject().AddComponent<Thrower>();
    Listen(&zone->gameObject(), "zone");
    Sphere("ball", {0, 0, 0}, 0.5f, false, true);
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"zone TriggerEnter ball @1"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "bad handler"));
}

TEST_F(PhysicsTest, MovedObjectsAreSeenAtTheNextStepAndPairsComeInCreationOrder) {
    Listen(&Sphere("b1", {0, 0, 0}, 0.5f, true)->gameObject(), "b1");
    Listen(&Sphere("b2", {5, 0, 0}, 0.5f, true)->gameObject(), "b2");
    auto* mover = Sphere("m", {20, 0, 0}, 3.0f, false, true);
    world.Step(0.02);
    EXPECT_TRUE(Take().empty());
    mover->transform().SetPosition({2.5f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"b1 TriggerEnter m @2", "b2 TriggerEnter m @2"}));
}

}  // namespace
