#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/profile/data_json.h"
#include "core/profile/player_skin.h"
#include "core/profile/wallet.h"
#include "engine/analytics/fake_analytics.h"
#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/object/time.h"
#include "engine/store/player_prefs.h"
#include "games/arcade/scenes/ring_scene.h"
#include "games/arcade/scenes/wheel_scene.h"
#include "games/arcade/scenes/zigzag_scene.h"
#include "games/scene_names.h"
#include "support/test_environment.h"

namespace arcadetest {

using namespace engine;

/// A world with both arcade scenes in its build list, an in-memory store and the profile holder
/// (so the wallet saves), stepped at 60 frames a second.
class ArcadeTest : public testsupport::EnvironmentTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    ArcadeTest() {
        PlayerPrefs::Use(&store);
        analytics::AnalyticsClient::Use(&events);
        Random::InitState(11);
        world.SetBuildList({{games::kRingScene, arcade::BuildRingScene},
                            {games::kRunnerScene, arcade::BuildZigZagScene},
                            {games::kWheelScene, arcade::BuildWheelScene}});
        core::Wallet::ChangetValue.Subscribe([this](int) { ++walletChanges; });
    }
    ~ArcadeTest() override { core::Wallet::ChangetValue.Clear(); }

    /// Loads the profile (a fresh one: 100 coins, or `coins`), then the scene, and runs its
    /// first frame.
    void Open(const char* scene, int coins = -1) {
        world.CreateObject("DataJSON")->AddComponentWith<core::DataJSON>([&](core::DataJSON& d) {
            d._playerSkin = &skin;
        });
        if (coins >= 0) core::Wallet::LoadValue(coins);
        world.LoadSceneNow(scene);
        world.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    /// A press of the pointer, seen in the next frame; released in the frame after.
    void Press() {
        Input::ReportMouseButton(0, true, {10, 10});
        world.Step(kFrame);
        Input::ReportMouseButton(0, false, {10, 10});
    }
    /// The balance as the store holds it.
    int StoredMoney() {
        const std::string text = store.GetString(core::DataJSON::Key);
        if (text.empty()) return -1;
        return nlohmann::json::parse(text).value("Money", -1);
    }

    World world;
    PreferenceStore store;
    analytics::FakeAnalyticsClient events;
    core::PlayerSkin skin;
    int walletChanges = 0;
};

}  // namespace arcadetest
