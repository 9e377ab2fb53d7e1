/*
 * Plays one rewarded ad from start to close against a local ad network, stepping the world by hand
 * so that the ad's three seconds pass under the test's control. The drawn frame, the pause state
 * and the wallet are checked in the middle of the ad, after its end and after the close.
 * Preferences, panel and profile are global state, so the test sets up its own and clears them at
 * the end.
 */
#include <gtest/gtest.h>

#include "core/profile/data_json.h"
#include "core/profile/wallet.h"
#include "engine/ads/ad_panel.h"
#include "engine/ads/local_ad_network.h"
#include "engine/platform/service_settings.h"
#include "engine/render/platform_overlay.h"
#include "engine/render/render_pass.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "services/ads/ad_manager.h"
#include "services/test_scene/services_test_scene.h"
#include "support/test_environment.h"

using namespace engine;
using namespace engine::ads;

namespace {

// The desktop player's view of a rewarded ad from the services scene: the panel is drawn over
// the game while the game is paused; at its end the reward is paid and the close control appears;
// a tap on it takes the panel down and the game goes on (the reward is not paid again).
TEST(AdPanelOnScreen, RewardedAdIsDrawnPausesAndPaysWhenClosed) {
    testsupport::TestEnvironment env;
    PreferenceStore store;
    PlayerPrefs::Use(&store);
    AdPanel::Reset();
    // Without this the panel could leave by itself, and the wait for the player's close could not
    // be observed.
    AdPanel::SetCloseAutomatically(false);
    LocalAdSettings settings;
    settings.fillLatency = 0.2;
    settings.adLength = 3;
    LocalAdNetwork local(settings);
    {
        // Declared before the world, so the world is destroyed first and the local network stays
        // in use for its whole life.
        ScopedUse<AdNetwork> useLocal(local);
        World world;
        ServicePump::Attach();
        world.SetBuildList(
            {{"Loading",
              [](Scene& s) { s.CreateObject("DataJSON")->AddComponent<core::DataJSON>(); }},
             {"Hub", [](Scene&) {}},
             {services::kServicesTestScene, services::BuildServicesTestScene}});
        // The first scene creates the DataJSON object, so it is loaded before the services scene.
        world.LoadSceneNow(0);
        world.LoadSceneNow(services::kServicesTestScene);
        world.Step(0.02);
        ASSERT_TRUE(EventSystem::Current().ClickByName("Accept").ok());
        // A fill takes 0.2 s here, so the test waits for the loaded ad before tapping; the 5 s
        // limit turns a missing fill into a failure.
        ASSERT_TRUE(
            world.RunUntil([] { return services::AdManager::Instance->IsRewardAdLoaded(); }, 5));
        // Taken before the ad, so the checks compare gains and do not depend on the starting
        // balance.
        const int before = core::Wallet::GetValue();

        ASSERT_TRUE(EventSystem::Current().ClickByName("RewardedButton").ok());
        ASSERT_TRUE(world.RunUntil([] { return AdPanel::IsShowing(); }, 1));
        EXPECT_TRUE(world.applicationPaused());
        // About halfway through the 3 s ad, well clear of both its start and its end.
        world.RunFor(1.5);
        EXPECT_EQ(core::Wallet::GetValue(), before) << "nothing is paid before the end";
        DrawList list = RenderPass::Build(world);
        ASSERT_NE(list.Find("AdPanel"), nullptr);
        EXPECT_EQ(list.Find("AdPanelClose"), nullptr) << "no close control before its end";
        EXPECT_FALSE(PlatformOverlay::CloseControl(Screen::width(), Screen::height()));

        // Brings the time since the panel appeared to about 3.2 s, just past the ad's length of 3.
        world.RunFor(1.7);
        EXPECT_TRUE(AdPanel::IsShowing()) << "it waits for the player's close";
        auto close = PlatformOverlay::CloseControl(Screen::width(), Screen::height());
        ASSERT_TRUE(close.has_value());
        EXPECT_NE(RenderPass::Build(world).Find("AdPanelClose"), nullptr);
        world.RunFrames(2);
        // Read while the panel is still up, which shows that reaching the end pays, not the close.
        EXPECT_EQ(core::Wallet::GetValue(), before + services::kServicesTestReward);

        Vector2 centre{close->x + close->width / 2, close->y + close->height / 2};
        EXPECT_TRUE(PlatformOverlay::Tap(centre, Screen::width(), Screen::height()));
        world.RunFrames(2);
        EXPECT_FALSE(AdPanel::IsShowing());
        EXPECT_FALSE(world.applicationPaused());
        EXPECT_EQ(core::Wallet::GetValue(), before + services::kServicesTestReward);
        // The same point was accepted a moment ago, so the refusal comes from the closed panel and
        // not from the position.
        EXPECT_FALSE(PlatformOverlay::Tap(centre, Screen::width(), Screen::height()))
            << "with no ad up a tap belongs to the game";
    }
    AdPanel::Reset();
    // The store is a local of this test, so the global pointer to it must be dropped before it
    // goes out of scope.
    PlayerPrefs::Use(nullptr);
    core::DataJSON::User.reset();
}

}  // namespace
