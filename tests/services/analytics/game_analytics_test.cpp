/*
 * Checks that GameAnalytics keeps one instance across scene changes and hands its events to the
 * analytics client. The fixture installs a fake client and two scenes that each create the
 * component on a differently named object, so a test can tell which one is left.
 */
#include <gtest/gtest.h>

#include "engine/analytics/fake_analytics.h"
#include "services/analytics/game_analytics.h"
#include "support/test_environment.h"

using namespace engine;
using Analytics::GameAnalytics;

namespace {

class GameAnalyticsTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        analytics::AnalyticsClient::Use(&fake);
        world.SetBuildList(
            {{"A", [](Scene& s) { s.CreateObject("GA")->AddComponent<GameAnalytics>(); }},
             {"B", [](Scene& s) { s.CreateObject("GA2")->AddComponent<GameAnalytics>(); }}});
    }
    // Declared before the world and therefore destroyed after it, so components that go down with
    // the world still have a client.
    analytics::FakeAnalyticsClient fake;
    World world;
};

TEST_F(GameAnalyticsTest, FirstStartedStaysASecondIsDestroyedAndTheGateStaysShut) {
    // Starting from true makes the false read after loading a proof that the component wrote the
    // flag.
    GameAnalytics::_canUseAnalytics = true;  // as if someone had set it
    world.LoadSceneNow("A");
    world.Step(0.02);
    EXPECT_FALSE(GameAnalytics::_canUseAnalytics);
    GameAnalytics* first = GameAnalytics::gameAnalytics.get();
    ASSERT_NE(first, nullptr);
    world.LoadScene("B");
    world.RunFrames(2);
    EXPECT_EQ(GameAnalytics::gameAnalytics.get(), first) << "survives the scene change";
    EXPECT_EQ(world.Find("GA2"), nullptr);
    EXPECT_FALSE(GameAnalytics::_canUseAnalytics);
}

TEST_F(GameAnalyticsTest, EventsReachTheClientWithTheirParameters) {
    GameAnalytics::LogEvent("wheel_Button_X_2");  // with no instance the event still goes
    GameAnalytics::LevelUp(-3);
    GameAnalytics::RewardedAd();
    ASSERT_EQ(fake.events.size(), 3u);
    EXPECT_EQ(fake.events[0].name, "wheel_Button_X_2");
    EXPECT_TRUE(fake.events[0].parameters.empty());
    EXPECT_EQ(fake.events[1].name, analytics::kEventLevelUp);
    ASSERT_EQ(fake.events[1].parameters.size(), 1u);
    EXPECT_EQ(fake.events[1].parameters[0].name, analytics::kParameterLevel);
    // A negative level arrives unchanged: the value is neither clamped nor rejected on the way.
    EXPECT_EQ(fake.events[1].parameters[0].number(), -3);
    EXPECT_EQ(fake.events[2].name, analytics::kEventAdImpression);
    EXPECT_EQ(fake.events[2].parameters[0].text(), "Rewarded_Ad");
}

}  // namespace
