/*
 * Sends the imposter built by the hunt's own prefab through a vent network: in at vent 2, along an
 * arrow to vent 0, and out again. Load builds the scene, and the test raises the buttons' click
 * events directly, checking body, kill button and walker after each stage.
 */
#include <gtest/gtest.h>

#include "engine/character/third_person_controller.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_kit.h"
#include "games/hub_hunt/hub_fixture.h"
#include "games/hub_hunt/hunt/hunt_prefabs.h"
#include "games/hub_hunt/vents/vent.h"
#include "games/hub_hunt/vents/vent_prefabs.h"
#include "games/hub_hunt/vents/vents_system.h"

namespace {

// The round's own imposter, as the hunt scene makes it, taken through a network.
class VentImposterTest : public hubtest::HubTest {
protected:
    void Load() {
        world.SetBuildList(
            {{"Hunt", [this](engine::Scene& scene) {
                  engine::GameObject* canvas = engine::ui::MakeCanvas(scene);
                  killButton =
                      engine::ui::MakeButton("Kill", canvas->transform(), {1, 0}, {-330, 130},
                                             {170, 170}, "Kill", engine::Color::red());
                  hunt::VentNetworkSettings settings;
                  // The network hides this button while the imposter is inside, and the imposter's
                  // interface uses the same one, so it is created before both.
                  settings.buttonsForDisable = {&killButton->gameObject()};
                  vents = hunt::MakeVentNetwork(scene, canvas->transform(), settings);
                  hunt::ImposterUi ui;
                  ui.killButton = killButton;
                  // Placed right on vent 2, so the frames run after loading are enough for the
                  // contact to show the enter button.
                  imposter = hunt::MakeImposter(scene, settings.positions[2], ui, skin);
              }}});
        world.LoadSceneNow("Hunt");
        world.RunFrames(2);
    }

    engine::Button* killButton = nullptr;
    hunt::VentNetworkParts vents;
    hunt::ImposterParts imposter;
};

TEST_F(VentImposterTest, TheRoundsImposterHidesTravelsAndComesOutWalkingAtSix) {
    Load();
    ASSERT_TRUE(vents.enterButton->gameObject().activeInHierarchy());
    EXPECT_EQ(vents.system->playerMovement.get(), imposter.walker);
    EXPECT_EQ(vents.system->CurrentVentID, 2);

    vents.enterButton->onClick.Raise();
    // The crew's sight counts the imposter as shown by its first child.
    EXPECT_FALSE(imposter.body->activeSelf());
    EXPECT_FALSE(killButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(imposter.walker->enabled());

    // Arrows follow the order of the vents and skip the current one, so from vent 2 the first
    // leads to vent 0.
    vents.arrowButtons.at(0)->onClick.Raise();  // to vent 0
    world.RunFor(1);
    EXPECT_EQ(imposter.root->transform().position(), vents.vents[0]->GetPos());
    EXPECT_TRUE(imposter.walker->enabled());
    // Even with the walker enabled again, zero speed holds the imposter in place until it comes
    // out.
    EXPECT_EQ(imposter.walker->MoveSpeed, 0);

    vents.exitButton->onClick.Raise();
    EXPECT_TRUE(imposter.body->activeSelf());
    EXPECT_TRUE(killButton->gameObject().activeInHierarchy());
    EXPECT_EQ(imposter.walker->MoveSpeed, hunt::VentsSystem::kWalkSpeed);
}

}  // namespace
