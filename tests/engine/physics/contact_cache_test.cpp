// Who hears a contact is kept between deliveries; these are the changes that must renew it:
// listeners added or destroyed, a Rigidbody appearing or leaving on a parent, a collider moved
// under another body, and listeners added by a handler while the delivery is under way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.h"

using namespace engine;
using physicstest::ContactLog;
using physicstest::PhysicsTest;

namespace {

using Events = std::vector<std::string>;

// A trigger zone, and a ball with a body resting in it.
class HearersChange : public PhysicsTest {
protected:
    BoxCollider* zone = nullptr;
    SphereCollider* ball = nullptr;

    void SetUp() override {
        zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
        ball = Sphere("ball", {0, 0, 0}, 0.5f, false, true);
    }
};

TEST_F(HearersChange, AListenerAddedLaterHearsTheNextStep) {
    Listen(&zone->gameObject(), "first");
    world.Step(0.02);
    ASSERT_EQ(Take(), Events{"first TriggerEnter ball @1"});
    Listen(&zone->gameObject(), "second");
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"first TriggerStay ball @2", "second TriggerStay ball @2"}));
}

TEST_F(HearersChange, ADestroyedListenerFallsSilentAndItsReplacementIsHeard) {
    ContactLog* gone = Listen(&zone->gameObject(), "gone");
    Listen(&zone->gameObject(), "kept");
    world.Step(0.02);
    Take();
    world.DestroyImmediate(gone);
    world.Step(0.02);
    EXPECT_EQ(Take(), Events{"kept TriggerStay ball @2"});
    // As many components as before, the newest another one.
    Listen(&zone->gameObject(), "replacement");
    world.DestroyImmediate(world.Find("zone")->GetComponents<ContactLog>().front());
    world.Step(0.02);
    EXPECT_EQ(Take(), Events{"replacement TriggerStay ball @3"});
}

TEST_F(HearersChange, ARigidbodyOnAParentMakesItsObjectHearUntilItGoes) {
    GameObject* holder = Object("holder", {0, 0, 0});
    Listen(holder, "holder");
    zone->transform().SetParent(&holder->transform());
    Listen(&zone->gameObject(), "zone");
    world.Step(0.02);
    ASSERT_EQ(Take(), Events{"zone TriggerEnter ball @1"}) << "no body on the holder yet";

    Rigidbody* body = holder->AddComponent<Rigidbody>();
    body->isKinematic = true;
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"zone TriggerStay ball @2", "holder TriggerStay ball @2"}));

    world.DestroyImmediate(body);
    world.Step(0.02);
    EXPECT_EQ(Take(), Events{"zone TriggerStay ball @3"});
}

TEST_F(HearersChange, AColliderMovedUnderAnotherBodyIsHeardByThatBody) {
    GameObject* first = Object("first", {0, 0, 0});
    first->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(first, "first");
    GameObject* second = Object("second", {0, 0, 0});
    second->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(second, "second");
    zone->transform().SetParent(&first->transform());
    world.Step(0.02);
    ASSERT_EQ(Take(), Events{"first TriggerEnter ball @1"});
    zone->transform().SetParent(&second->transform());
    world.Step(0.02);
    EXPECT_EQ(Take(), Events{"second TriggerStay ball @2"});
}

// On its first enter, adds a listener to `target` (its own object or another).
struct Recruiter : Component, IContactListener {
    GameObject* target = nullptr;
    std::vector<std::string>* out = nullptr;
    Collider* switchOff = nullptr;
    bool done = false;
    void OnTriggerEnter(Collider&) override {
        if (done) return;
        done = true;
        target->AddComponentWith<ContactLog>([this](ContactLog& l) {
            l.id = "recruit";
            l.out = out;
        });
        if (switchOff) switchOff->SetEnabled(false);
    }
};

TEST_F(HearersChange, AListenerRecruitedOnTheBodyObjectMidDeliveryHearsThatContact) {
    // The zone sits under a body; its own object is told first, the body's object after.
    GameObject* holder = Object("holder", {0, 0, 0});
    holder->AddComponent<Rigidbody>()->isKinematic = true;
    zone->transform().SetParent(&holder->transform());
    zone->gameObject().AddComponentWith<Recruiter>([&](Recruiter& r) {
        r.target = holder;
        r.out = &events;
    });
    world.Step(0.02);
    EXPECT_EQ(Take(), Events{"recruit TriggerEnter ball @1"});
}

TEST_F(HearersChange, AListenerRecruitedOnItsOwnObjectMidDeliveryWaitsForTheNextStep) {
    zone->gameObject().AddComponentWith<Recruiter>([&](Recruiter& r) {
        r.target = &zone->gameObject();
        r.out = &events;
    });
    Listen(&zone->gameObject(), "zone");
    world.Step(0.02);
    EXPECT_EQ(Take(), Events{"zone TriggerEnter ball @1"});
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"zone TriggerStay ball @2", "recruit TriggerStay ball @2"}));
}

// A handler that recruits on its own object and ends another contact of that object: the end is
// delivered to the renewed listeners inside the handler, and the delivery that was under way goes
// on over the listeners it started with.
TEST_F(HearersChange, ADeliveryNestedInAHandlerHearsTheRenewedListeners) {
    Listen(&ball->gameObject(), "ball");
    world.Step(0.02);
    Take();
    SphereCollider* late = Sphere("late", {30, 0, 0}, 0.5f, false, true);
    zone->gameObject().AddComponentWith<Recruiter>([&](Recruiter& r) {
        r.target = &zone->gameObject();
        r.out = &events;
        r.switchOff = ball;
    });
    Listen(&zone->gameObject(), "zone");
    late->transform().SetPosition({0.2f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), (Events{"zone TriggerStay ball @2", "ball TriggerStay zone @2",
                              "zone TriggerExit ball @2", "recruit TriggerExit ball @2",
                              "ball TriggerExit zone @2", "zone TriggerEnter late @2"}));
}

}  // namespace
