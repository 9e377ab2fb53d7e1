/*
 * Shared base for the physics tests: it owns a world, builds objects with colliders in it, and
 * collects contact callbacks as text. Listen points a ContactLog at the fixture's events, stepping
 * the world fills that list in the order the callbacks arrive, and Take hands it over and leaves
 * it empty for the next phase of a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "support/test_environment.h"

namespace physicstest {

using namespace engine;

/// Writes every contact callback it gets as "<id> <Callback> <other object> @<step>".
struct ContactLog : Component, IContactListener {
    std::string id;
    std::vector<std::string>* out = nullptr;

    void Record(const char* what, const Collider& other) {
        // A log that was given no list stays silent, so the component can also be added without
        // Listen.
        if (!out) return;
        // Find may give null, in which case the step is written as 0.
        auto* physics = PhysicsSystem::Find(world());
        out->push_back(id + " " + what + " " + other.name() + " @" +
                       std::to_string(physics ? physics->stepCount() : 0));
    }
    void OnTriggerEnter(Collider& o) override { Record("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Record("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Record("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", *c.collider); }
    void OnCollisionStay(const Collision& c) override { Record("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Record("CollisionExit", *c.collider); }
};

/// Moves its object by `step` in every fixed step, before the physics step sees it.
struct FixedMover : Component {
    Vector3 step;
    void FixedUpdate() override { transform().Translate(step); }
};

class PhysicsTest : public testsupport::EnvironmentTest {
protected:
    World world;
    std::vector<std::string> events;

    PhysicsSystem& physics() { return PhysicsSystem::Of(world); }

    GameObject* Object(const std::string& name, const Vector3& position,
                       Transform* parent = nullptr) {
        GameObject* go = world.CreateObject(name, parent);
        // Set after parenting and through the setter, so the position is in world space even for a
        // child.
        go->transform().SetPosition(position);
        return go;
    }
    BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size,
                     bool trigger = false) {
        auto* box = Object(name, position)->AddComponentWith<BoxCollider>([&](BoxCollider& b) {
            b.size = size;
            b.isTrigger = trigger;
        });
        return box;
    }
    SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius,
                           bool trigger = false, bool body = false) {
        GameObject* go = Object(name, position);
        // Kinematic, so the sphere can take part in contacts without falling.
        if (body) go->AddComponent<Rigidbody>()->isKinematic = true;
        return go->AddComponentWith<SphereCollider>([&](SphereCollider& s) {
            s.radius = radius;
            s.isTrigger = trigger;
        });
    }
    ContactLog* Listen(GameObject* go, const std::string& id) {
        return go->AddComponentWith<ContactLog>([&](ContactLog& l) {
            l.id = id;
            l.out = &events;
        });
    }
    std::vector<std::string> Take() {
        auto out = std::move(events);
        // A moved-from vector has an unspecified content, so it is cleared to make sure that the
        // next phase starts from nothing.
        events.clear();
        return out;
    }
};

}  // namespace physicstest
