/*
 * Checks when reported keys take effect: at the start of a step's input phase, and never across
 * worlds, although Input itself is global.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

TEST(InputModule, ReportedEventsApplyBeforeTheOtherInputHooksOfTheFrame) {
    testsupport::TestEnvironment env;
    World world;
    std::vector<bool> seen;
    // Sees the key in the very step that applies it; in the second step it is still held but no
    // longer newly pressed.
    world.AddPhaseHook(Phase::Input, [&] { seen.push_back(Input::GetKeyDown(KeyCode::Space)); });
    Input::ReportKey(KeyCode::Space, true);
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST(InputModule, ANewWorldStartsWithNothingHeldOrPending) {
    testsupport::TestEnvironment env;
    {
        World first;
        Input::ReportKey(KeyCode::W, true);
        first.Step(0.02);
        ASSERT_TRUE(Input::GetKey(KeyCode::W));
        Input::ReportKey(KeyCode::D, true);  // reported, never applied in this world
    }
    World second;
    // Read before any step, so creating the world must already have cleared the held key; the step
    // after it shows that the pending D was dropped too.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    second.Step(0.02);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
}

}  // namespace
