/*
 * Checks where a service setting gets its value and how ServicePump feeds real time to its
 * registered ticks. A setting is looked up in order from the value set in code, the environment
 * variable derived from its key, and then a default. The pump follows one World at a time and
 * calls each tick once per frame with the seconds since the frame before, whether or not the game
 * is paused. Settings, variables and ticks live outside the fixtures, so tests that add a variable
 * or tick remove it again.
 */
#include "engine/platform/service_settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

class ServiceSettingsTest : public testsupport::EnvironmentTest {
protected:
    // setenv changes the whole process, so without this a variable would still override the
    // defaults in later tests.
    void TearDown() override {
        unsetenv("CREW_ADS_UNIT_BANNER");
        unsetenv("CREW_GAME_UNIT_WHEEL");
    }
};

TEST_F(ServiceSettingsTest, EveryServiceSettingHasABuiltInDefault) {
    for (const char* key : {ServiceSettings::kAdRequestKeyword, ServiceSettings::kBannerUnit,
                            ServiceSettings::kInterstitialUnit, ServiceSettings::kRewardedUnit,
                            ServiceSettings::kRewardedInterstitialUnit,
                            ServiceSettings::kMediationAppKey, ServiceSettings::kStorePageUrl,
                            ServiceSettings::kPrivacyPolicyUrl, ServiceSettings::kMessagingToken}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(ServiceSettings::BuiltInDefault(key));
        EXPECT_FALSE(ServiceSettings::Get(key).empty());
    }
    std::string key = ServiceSettings::Get(ServiceSettings::kMediationAppKey);
    EXPECT_EQ(key.size(), 48u);
    for (char c : key) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)));
    // Starting rfind at position 0 allows a match only there, which makes this a test for the
    // prefix.
    EXPECT_EQ(ServiceSettings::Get(ServiceSettings::kStorePageUrl).rfind("https://", 0), 0u);
    EXPECT_EQ(ServiceSettings::Get(ServiceSettings::kPrivacyPolicyUrl).rfind("https://", 0), 0u);
    EXPECT_EQ(ServiceSettings::Get("no.such.key"), "");
}

TEST_F(ServiceSettingsTest, ASetValueBeatsTheEnvironmentWhichBeatsTheDefault) {
    const std::string fallback = *ServiceSettings::BuiltInDefault(ServiceSettings::kBannerUnit);
    EXPECT_EQ(ServiceSettings::EnvironmentVariableFor(ServiceSettings::kBannerUnit),
              "CREW_ADS_UNIT_BANNER");
    setenv("CREW_ADS_UNIT_BANNER", "from-env", 1);
    EXPECT_EQ(ServiceSettings::Get(ServiceSettings::kBannerUnit), "from-env");
    ServiceSettings::Set(ServiceSettings::kBannerUnit, "from-call");
    EXPECT_EQ(ServiceSettings::Get(ServiceSettings::kBannerUnit), "from-call");
    // Reset drops only the value set in code, so the variable, which is still present, becomes
    // visible again.
    ServiceSettings::Reset(ServiceSettings::kBannerUnit);
    EXPECT_EQ(ServiceSettings::Get(ServiceSettings::kBannerUnit), "from-env");
    setenv("CREW_ADS_UNIT_BANNER", "", 1);
    EXPECT_EQ(ServiceSettings::Get(ServiceSettings::kBannerUnit), fallback)
        << "an empty variable counts as unset";
}

TEST_F(ServiceSettingsTest, AGameKeyFallsBackToWhatTheCallerGives) {
    // Dots and dashes both become underscores, letters become upper case and CREW_ goes in front.
    // The dashed key here and the dotted one below therefore share one variable.
    EXPECT_EQ(ServiceSettings::EnvironmentVariableFor("game.unit-wheel"), "CREW_GAME_UNIT_WHEEL");
    EXPECT_EQ(ServiceSettings::Get("game.unit.wheel", "fallback"), "fallback");
    // The caller's fallback is the weakest source: the variable replaces it, and the value set
    // next replaces the variable.
    setenv("CREW_GAME_UNIT_WHEEL", "env", 1);
    EXPECT_EQ(ServiceSettings::Get("game.unit.wheel", "fallback"), "env");
    ServiceSettings::Set("game.unit.wheel", "set");
    EXPECT_EQ(ServiceSettings::Get("game.unit.wheel", "fallback"), "set");
}

// ---- the pump ------------------------------------------------------------------------------

class ServicePumpTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        // The tick captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed; otherwise the pump would call into a dead object.
        id = ServicePump::Add([this](double seconds) { ticks.push_back(seconds); });
    }
    void TearDown() override { ServicePump::Remove(id); }
    // Held by pointer so that a test can destroy the World and make another while the tick stays
    // registered. As a member it exists before SetUp adds the tick.
    std::unique_ptr<World> world = std::make_unique<World>();
    int id = 0;
    std::vector<double> ticks;
};

TEST_F(ServicePumpTest, TicksCarryTheRealTimeOfEachFrameAlsoWhilePaused) {
    ServicePump::Attach();
    world->RunFrames(3, 0.05);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_DOUBLE_EQ(ticks[0], 0.0) << "nothing has passed at the first frame";
    EXPECT_NEAR(ticks[1], 0.05, 1e-12);
    EXPECT_NEAR(ticks[2], 0.05, 1e-12);
    // Zero time scale and the application pause are both applied, so a tick based on game time
    // would report 0 here instead of 0.05.
    world->time().timeScale = 0;
    world->SetApplicationPaused(true);
    ticks.clear();
    world->RunFrames(4, 0.05);
    ASSERT_EQ(ticks.size(), 4u);
    for (double t : ticks) EXPECT_NEAR(t, 0.05, 1e-12) << "paused frames keep the last pace";
}

TEST_F(ServicePumpTest, ItMovesToTheNextWorldOnceTheOldOneIsGone) {
    world->RunFrames(2);
    EXPECT_EQ(ticks.size(), 2u);
    // Destroying the World detaches the pump but keeps its ticks. After Attach finds the new
    // World, the same tick goes on counting: 2 frames before plus 3 after make 5.
    world.reset();
    EXPECT_EQ(ServicePump::AttachedWorld(), nullptr);
    world = std::make_unique<World>();
    ServicePump::Attach();
    EXPECT_EQ(ServicePump::AttachedWorld(), world.get());
    world->RunFrames(3);
    EXPECT_EQ(ticks.size(), 5u);
}

TEST_F(ServicePumpTest, ARealTimeSourceReplacesTheFrames) {
    // The starting value does not matter, since ticks report differences: the first is 0 and the
    // second is 101.5 - 100 = 1.5, although the World stepped by only 0.02.
    double now = 100.0;
    ServicePump::Attach();
    ServicePump::SetRealTimeSource([&] { return now; });
    world->Step(0.02);
    now += 1.5;
    world->Step(0.02);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_DOUBLE_EQ(ticks[0], 0.0);
    EXPECT_DOUBLE_EQ(ticks[1], 1.5);
}

TEST_F(ServicePumpTest, ATickMayRemoveItselfAndAnotherWhileRunning) {
    int second = 0;
    int third = 0;
    int secondId = 0;
    // The third tick is added, removed and added again after the second, so that it comes later in
    // the order. In the first frame the second tick runs once and removes both itself and the
    // third, which must then be skipped in that same frame. The fixture's own tick still gets its
    // 3 frames.
    int thirdId = ServicePump::Add([&](double) { ++third; });
    secondId = ServicePump::Add([&](double) {
        ++second;
        ServicePump::Remove(secondId);
        ServicePump::Remove(thirdId);
    });
    ServicePump::Remove(thirdId);
    thirdId = ServicePump::Add([&](double) { ++third; });
    world->RunFrames(3);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 0);
    EXPECT_EQ(ticks.size(), 3u);
}

}  // namespace
