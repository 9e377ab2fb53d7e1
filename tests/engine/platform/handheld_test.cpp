/*
 * Checks the recorded vibrations and the settable network state that the desktop offers in place
 * of a real device. Both are reached through static calls, so what they hold is not tied to a
 * World and has to be put back with ResetVibrations or Reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/platform/handheld.h"
#include "engine/platform/reachability.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

using HandheldTest = testsupport::EnvironmentTest;

TEST_F(HandheldTest, VibrationsAreRecordedAtTheirGameTimeAndLogged) {
    Handheld::Vibrate();  // no world: no game time
    {
        World world;
        world.RunFor(0.5);
        Handheld::Vibrate();
    }
    EXPECT_EQ(Handheld::vibrationCount(), 2);
    ASSERT_EQ(Handheld::vibrationTimes().size(), 2u);
    // -1 marks a vibration made without a World. The second entry holds the 0.5 s that RunFor had
    // advanced, and it is still readable although that World is already destroyed.
    EXPECT_EQ(Handheld::vibrationTimes()[0], -1.0);
    EXPECT_NEAR(Handheld::vibrationTimes()[1], 0.5, 1e-9);
    EXPECT_EQ(log.Count(LogLevel::Info, "Vibrate"), 2);
    Handheld::ResetVibrations();
    EXPECT_EQ(Handheld::vibrationCount(), 0);
}

TEST_F(HandheldTest, TheDesktopReportsTheLocalNetworkUntilATestSetsAnother) {
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::NotReachable);
    Network::Reset();
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
