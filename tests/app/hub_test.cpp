/*
 * Plays the hub headless as a player would, tapping objects by name and stepping the world, then
 * reads labels, pixels, sounds and saved values. The tests share a fixture that runs the real
 * game, and StartToHub has to come before the first tap. One test walks through the store and a
 * restart; the others press the map, wheel and arena buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/build_list.h"
#include "app_fixture.h"
#include "core/profile/player_skin.h"
#include "core/profile/wallet.h"
#include "engine/base/log.h"
#include "engine/store/player_prefs.h"
#include "games/hub_hunt/customization/crew_catalog.h"
#include "games/hub_hunt/customization/customization.h"
#include "games/hub_hunt/menu/smooth_orbit_cam.h"
#include "games/scene_names.h"

using namespace apptest;

namespace {

/// The real game on a fresh data directory, run headless up to the hub.
class HubApp : public AppTest {
protected:
    HubApp() : AppTest("hub") {}

    /// The colour drawn on the crewmember's belly, below its visor.
    Color32 PixelOnPlayer() {
        Transform& t = world().Find("Player")->transform();
        // The sideways offset follows the player's x scale, so a mirrored crewmember is sampled on
        // the same part of its body: at scale 1 the point is x - 0.16, at scale -1 it is x + 0.16.
        return PixelAt(t.position() + Vector3{-0.16f * t.localScale.x, 0, -0.08f});
    }
};

TEST_F(HubApp, StoreWalkPlaysOutAndABoughtLookIsWornAfterARestart) {
    StartToHub();
    const auto& colours = hub::CrewColors();
    EXPECT_EQ(Label("MoneyText"), "100");
    EXPECT_TRUE(Shown("GamesPanel"));
    EXPECT_FALSE(Shown("StorePanel"));
    EXPECT_TRUE(Near(PixelOnPlayer(), colours[0].color)) << "the new profile wears colour 0";

    // To the store: the animator's events end the walk.
    Tap("ShopButton");
    for (const char* menu : {"GamesPanel", "StorePanel", "ServicesButton", "MapButton"})
        EXPECT_FALSE(Shown(menu)) << menu << " during the walk";
    // The first second ends inside the walk and the next one after it, so the store panel is
    // checked on both sides of the arrival.
    world().RunFor(1.0, kFrame);
    EXPECT_FALSE(Shown("StorePanel")) << "still walking";
    world().RunFor(1.0, kFrame);
    EXPECT_TRUE(Shown("StorePanel"));
    EXPECT_TRUE(Shown("StoreBackButton"));
    EXPECT_TRUE(Shown("CurrentMarker"));
    // The look on show is the one already worn, so the marker stands where an offer to buy would
    // be.
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_EQ(SoundEvents::Count("event:/Hub/Step"), 4);
    // The camera's limit depends on the place: it takes distanceMaxWhenBlock in the store and must
    // be back at NormaldistanceMax after the walk home.
    auto* orbit = world().FindObjectOfType<hub::SmoothOrbitCam>();
    EXPECT_FLOAT_EQ(orbit->distanceMax, orbit->distanceMaxWhenBlock);

    // Buy the next colour with the wallet; the next hat is too dear.
    Tap("NextColorButton");
    EXPECT_TRUE(Shown("BuyButton"));
    EXPECT_EQ(Label("PriceText"), std::to_string(colours[1].price));
    Tap("BuyButton");
    EXPECT_EQ(core::Wallet::GetValue(), 100 - colours[1].price);
    EXPECT_EQ(Label("MoneyText"), std::to_string(100 - colours[1].price));
    EXPECT_TRUE(Shown("CurrentMarker"));
    EXPECT_TRUE(Near(PixelOnPlayer(), colours[1].color));
    EXPECT_EQ(events.Count("Buy_Material" + hub::Customization::ColorText(colours[1].color)), 1);
    // One purchase reports both parts of the look, so the unchanged hat is reported too.
    EXPECT_EQ(events.Count("Buy_HatNoHat"), 1);

    Tap("NextHatButton");
    // Guards the case itself: if the hat cost no more than what is left, the tap below would buy
    // it instead of being refused.
    ASSERT_GT(hub::CrewHats()[1].price, core::Wallet::GetValue());
    Tap("BuyButton");
    // A purchase the wallet cannot cover opens the crystal shop and takes no money.
    EXPECT_TRUE(Shown("CrystalShop"));
    EXPECT_EQ(core::Wallet::GetValue(), 100 - colours[1].price);
    Tap("CrystalShopClose");
    EXPECT_FALSE(Shown("CrystalShop"));

    // Back: the worn look returns and the menu comes back at the end of the walk.
    Tap("StoreBackButton");
    // The previewed hat comes off with the tap, before the walk back has played.
    EXPECT_FALSE(Shown("TopHat"));
    world().RunFor(2.0, kFrame);
    EXPECT_TRUE(Shown("GamesPanel"));
    EXPECT_TRUE(Shown("ShopButton"));
    EXPECT_FALSE(Shown("StorePanel"));
    EXPECT_FLOAT_EQ(orbit->distanceMax, orbit->NormaldistanceMax);

    // A new run on the same data directory finds the look.
    game.reset();
    // The shared skin outlives the game object, so it is set back by hand. Otherwise the 1 found
    // after the restart could be left over in memory instead of loaded.
    core::PlayerSkin::Shared().CurrentMaterial = 0;
    StartToHub();
    EXPECT_EQ(core::PlayerSkin::Shared().CurrentMaterial, 1);
    EXPECT_EQ(core::PlayerSkin::Shared().AvaliableMaterials, (std::vector<int>{0, 1}));
    // The default of -1 tells a missing key from a saved colour 0.
    EXPECT_EQ(game->store().GetInt("CurrentMaterial", -1), 1);
    EXPECT_EQ(Label("MoneyText"), std::to_string(100 - colours[1].price));
    EXPECT_TRUE(Near(PixelOnPlayer(), colours[1].color));
}

TEST_F(HubApp, TheShipMapOpensTheHuntWithoutTheMenuSound) {
    StartToHub();
    Tap("MapButton");
    EXPECT_TRUE(Shown("LoadingWindow"));
    ASSERT_TRUE(WaitForScene(hub_hunt::kHuntScene, 5));
    EXPECT_EQ(world().loadedScenes().size(), 1u) << "the hub was unloaded";
    EXPECT_EQ(SoundEvents::Count("event:/Hub/Ok"), 0);
}

TEST_F(HubApp, GameButtonsWhoseScenesAreMissingLeaveTheHubUsable) {
    StartToHub();
    // A build without the wheel's scene.
    std::vector<SceneEntry> list = app::BuildList();
    // The hub is already running, so its wheel button stays while the scene behind it can no
    // longer be loaded.
    std::erase_if(list, [](const SceneEntry& e) { return e.name == games::kWheelScene; });
    world().SetBuildList(list);
    for (const char* button : {"WheelButton"}) {
        // The capture has to exist before the tap, or the error would be missed.
        LogCapture log;
        Tap(button);
        EXPECT_TRUE(log.Has(LogLevel::Error, "not in this build")) << button;
        EXPECT_FALSE(Shown("LoadingWindow")) << button;
        EXPECT_EQ(world().GetActiveScene()->name(), hub_hunt::kHubScene) << button;
        // A load that fails must not leave the screen turned away from the hub's landscape view.
        EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation) << button;
        EXPECT_GT(Screen::width(), Screen::height()) << button;
    }
    // The menu sound belongs to the tap and is heard even though no scene opens.
    EXPECT_EQ(SoundEvents::Count("event:/Hub/Ok"), 1);
    // A last tap shows that the hub still answers: the walk to the store starts and hides the
    // games panel.
    Tap("ShopButton");
    EXPECT_FALSE(Shown("GamesPanel"));
}

TEST_F(HubApp, TheArenaButtonOpensTheArenasMenuAndItsPlayButtonTheTutorial) {
    StartToHub();
    Tap("ArenaButton");
    ASSERT_TRUE(world().RunUntil(
        [&] { return world().GetActiveScene()->name() == std::string(games::kArenaScene); }, 5));
    world().RunFor(0.5);
    Tap("b_Play");
    ASSERT_TRUE(world().RunUntil(
        [&] { return world().GetActiveScene()->name() == std::string("tutorial"); }, 2));
    EXPECT_EQ(PlayerPrefs::GetInt("StartGameCount"), 1);
}

}  // namespace
