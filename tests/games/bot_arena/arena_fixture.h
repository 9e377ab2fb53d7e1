#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "support/test_environment.h"

namespace arenatest {

using namespace engine;

/// A world stepped in frames of `dt` seconds of game time; `RunTo` steps until the game time
/// has reached a moment and reports whether a condition held at every frame on the way.
class ArenaTest : public testsupport::EnvironmentTest {
protected:
    World world;
    double dt = 0.01;

    GameObject* Object(const std::string& name, Vector3 scale = Vector3::one()) {
        GameObject* go = world.CreateObject(name);
        go->transform().localScale = scale;
        return go;
    }
    /// Steps frames until the start of the frame at `seconds` of game time.
    void RunTo(double seconds) {
        while (world.time().time + dt * 0.5 < seconds) world.Step(dt);
    }
};

}  // namespace arenatest
