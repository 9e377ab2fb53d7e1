#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/profile/data_json.h"
#include "core/profile/wallet.h"
#include "engine/analytics/fake_analytics.h"
#include "engine/audio/audio_record.h"
#include "engine/engine.h"
#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "support/test_environment.h"

namespace pettest {

inline constexpr double kFrame = 0.02;

/// A world with an in-memory store, a clock that moves only when told, a fake analytics client
/// and no profile yet; `LoadProfile` makes the profile holder as the loading scene does.
class PetTest : public testsupport::EnvironmentTest {
protected:
    PetTest() : useClock(clock) {
        engine::PlayerPrefs::Use(&store);
        engine::analytics::AnalyticsClient::Use(&analytics);
        clock.Set(engine::DateTime::FromParts(2026, 6, 1, 12));
    }

    core::DataJSON* LoadProfile() {
        core::DataJSON* holder = world.CreateObject("DataJSON")->AddComponent<core::DataJSON>();
        return holder;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    void Tap(const std::string& name) {
        engine::ClickResult r = engine::EventSystem::Current().ClickByName(name);
        ASSERT_TRUE(r.ok()) << name << ": " << r.message;
        Step();
    }

    engine::ManualClock clock;
    engine::ScopedClock useClock;
    engine::PreferenceStore store;
    engine::analytics::FakeAnalyticsClient analytics;
    engine::World world;
};

}  // namespace pettest
