#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "support/test_environment.h"

namespace charactertest {

using namespace engine;

/// A character of radius 0.5 at the origin and a wall whose near face is at x = 1.5.
class CharacterControllerTest : public testsupport::EnvironmentTest {
protected:
    CharacterControllerTest() {
        wall = Solid("Wall", {2, 1, 0}, {1, 2, 20});
        character = world.CreateObject("Player");
        body = character->AddComponent<CharacterController>();
    }

    BoxCollider* Solid(const char* name, Vector3 at, Vector3 size, bool trigger = false) {
        GameObject* go = world.CreateObject(name);
        go->transform().SetPosition(at);
        return go->AddComponentWith<BoxCollider>([&](BoxCollider& b) {
            b.size = size;
            b.isTrigger = trigger;
        });
    }

    Vector3 At() const { return character->transform().position(); }

    World world;
    BoxCollider* wall = nullptr;
    GameObject* character = nullptr;
    CharacterController* body = nullptr;
};

}  // namespace charactertest
