/*
 * Checks that building a TestEnvironment brings the engine's process-wide services back to their
 * starting state, and that a World made earlier and still alive is reported as a failure. The
 * first test notes the random numbers drawn under one environment, changes the static services
 * while no environment exists, then builds a second one and looks at each service.
 */
#include "support/test_environment.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/analytics/fake_analytics.h"
#include "engine/audio/sound_events.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/random.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/links.h"
#include "engine/platform/service_settings.h"
#include "engine/platform/toast.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/screen.h"

namespace {

using namespace engine;

std::vector<float> FirstDraws() {
    std::vector<float> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(Random::value());
    return draws;
}

// What one test leaves behind, the next one does not see.
TEST(TestEnvironment, StartsFromWhatANewProcessWouldFind) {
    std::vector<float> fresh;
    {
        // This environment ends with the block, so the changes below happen outside it and the
        // second constructor has to undo them.
        testsupport::TestEnvironment env;
        fresh = FirstDraws();
    }
    analytics::FakeAnalyticsClient leftover;
    analytics::AnalyticsClient::Use(&leftover);
    PlayerPrefs::SetInt("Left", 1);  // into the process-wide store in memory
    Screen::SetResolution(320, 180);
    ServiceSettings::Set(ServiceSettings::kBannerUnit, "left-over-unit");
    Toast::Show("left over");
    Links::OpenURL("https://example.com/left-over");
    SoundEvents::SetRecordLimit(3);
    Application::SetSystemLanguage(SystemLanguage::French);
    bool ran = false;
    MainThreadQueue::Post([&] { ran = true; });
    Random::InitState(99);

    testsupport::TestEnvironment env;
    EXPECT_EQ(analytics::AnalyticsClient::Installed(), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("Left"));
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(ServiceSettings::Get(ServiceSettings::kBannerUnit),
              ServiceSettings::BuiltInDefault(ServiceSettings::kBannerUnit).value_or(""));
    EXPECT_TRUE(Toast::History().empty());
    EXPECT_TRUE(Links::Opened().empty());
    EXPECT_GT(SoundEvents::recordLimit(), 3u);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
    // The empty queue and the count of 0 show that no task is left; ran staying false shows that
    // the task was dropped, not run by the reset.
    EXPECT_TRUE(MainThreadQueue::Empty());
    EXPECT_EQ(MainThreadQueue::Drain(), 0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(FirstDraws(), fresh) << "every test draws the same numbers";
    EXPECT_TRUE(env.log.entries.empty()) << "the log starts with the test";
}

TEST(TestEnvironment, AWorldMadeBeforeItIsReported) {
    auto world = std::make_unique<World>();
    // The macro wants exactly one non-fatal failure containing the text. The world goes while env
    // still stands.
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::TestEnvironment env;
            world.reset();
        },
        "a world is alive before");
}

}  // namespace
