#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_fixture.h"
#include "core/profile/data_json.h"
#include "core/profile/player_skin.h"
#include "core/profile/wallet.h"
#include "engine/ads/ad_panel.h"
#include "engine/audio/audio_record.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "games/hub_hunt/customization/character_customization_for_game.h"
#include "games/hub_hunt/customization/crew_catalog.h"
#include "games/hub_hunt/hunt/decision_script.h"
#include "games/hub_hunt/hunt/free_continue_script.h"
#include "games/hub_hunt/hunt/npc.h"
#include "games/hub_hunt/hunt/player_kill_controller.h"
#include "games/hub_hunt/hunt/player_kill_detector.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "games/hub_hunt/hunt/win_panel.h"
#include "games/hub_hunt/round/door_system.h"
#include "games/hub_hunt/round/health_bar.h"
#include "games/hub_hunt/round/sabotage_controller.h"
#include "games/hub_hunt/vents/vent.h"
#include "games/hub_hunt/vents/vents_system.h"
#include "sound_names.h"

using namespace apptest;

namespace {

/// The whole game from a fresh store: the hub's store, a hunt round played to the win, home.
class WholeRound : public AppTest {
protected:
    WholeRound() : AppTest("round") {}
    // Each test is a play-through of scenes of the build list: all it played must be heard.
    void TearDown() override { ExpectEverySoundHasARecipe(); }

    // ---- the hub --------------------------------------------------------------------------------

    /// Walks to the store, buys the next colour and walks back to the menu.
    void BuyTheSecondColour() {
        Tap("ShopButton");
        world().RunFor(2.0, kFrame);
        ASSERT_TRUE(Shown("StorePanel"));
        Tap("NextColorButton");
        Tap("BuyButton");
        Tap("StoreBackButton");
        world().RunFor(2.0, kFrame);
        ASSERT_TRUE(Shown("GamesPanel"));
    }

    // ---- the round ------------------------------------------------------------------------------

    GameObject& Imposter() { return *world().FindWithTag("Imposter"); }
    hunt::PlayerKillController& Killer() {
        return *Imposter().GetComponent<hunt::PlayerKillController>();
    }
    hunt::Decision_Script& Decision() {
        return *world().FindObjectOfType<hunt::Decision_Script>(true);
    }
    GameObject& WinPanel() {
        return *world().FindObjectOfType<hunt::WinPanel>(true)->Winpanel.get();
    }
    hunt::HealthBar& Timer() { return *world().FindObjectOfType<hunt::HealthBar>(); }
    std::vector<hunt::NPC*> Crew() { return world().FindObjectsOfType<hunt::NPC>(true); }
    std::vector<hunt::NPC*> Living() {
        std::vector<hunt::NPC*> out;
        for (hunt::NPC* n : Crew())
            if (n->GetComponent<hunt::PlayerKillDetector>()->isAlive) out.push_back(n);
        return out;
    }
    bool Voting() { return Decision().gameObject().activeSelf(); }
    bool ButtonUsable(const char* name) {
        GameObject* go = world().Find(name);
        Button* b = go ? go->GetComponent<Button>() : nullptr;
        return b && b->interactable;
    }
    /// Puts the imposter at `at` and steps a frame, so contacts begin and end.
    void PutImposter(Vector3 at) {
        Imposter().transform().SetPosition(at);
        world().Step(kFrame);
    }
    /// Somewhere far from every body, so a vote never catches the imposter beside one.
    Vector3 AwayFromBodies() {
        const Vector3 spots[] = {{15, 0, 9}, {-15, 0, -9}, {15, 0, -9}, {-15, 0, 9}};
        for (Vector3 s : spots) {
            bool clear = true;
            for (hunt::NPC* n : Crew()) {
                Vector3 d = n->transform().position() - s;
                if (!n->GetComponent<hunt::PlayerKillDetector>()->isAlive &&
                    std::hypot(d.x, d.z) < 9)
                    clear = false;
            }
            if (clear) return s;
        }
        return spots[0];
    }
    /// Walks up to a living crewmember and kills it; false when the button would not take it.
    bool KillOne(hunt::NPC& victim) {
        PutImposter(victim.transform().position());
        if (!ButtonUsable("KillButton")) return false;
        Tap("KillButton");
        PutImposter(AwayFromBodies());
        return true;
    }
    /// Lets a running vote play out; after an ejection continues for free.
    void SettleVote() {
        ASSERT_TRUE(world().RunUntil(
            [&] {
                if (Shown("DecisionContinuePanelFree")) {
                    std::string why;
                    app::TapObjectByName("DecisionContinuePanelFree", why);
                }
                return !Voting();
            },
            20, kFrame));
    }

    nlohmann::json StoredProfile() {
        return nlohmann::json::parse(game->store().GetString(core::DataJSON::Key, "null"));
    }
};

TEST_F(WholeRound, FromTheHubThroughARoundToTheWinAndHomeAndTheProfileOutlivesTheProcess) {
    const auto& colours = hub::CrewColors();
    const int price = colours[1].price;
    StartToHub();
    BuyTheSecondColour();
    ASSERT_EQ(core::Wallet::GetValue(), 100 - price);

    // Into the hunt, wearing the new look.
    Tap("HuntButton");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHuntScene, 10));
    auto* look = Imposter().GetComponentInChildren<hub::CharacterCustomizationForGame>();
    ASSERT_NE(look, nullptr);
    ASSERT_FALSE(look->Customizations.empty());
    EXPECT_EQ(look->Customizations[0]._materialIndex, 1);
    EXPECT_TRUE(Near(Color32::From(look->Customizations[0].Renderers[0]->color), colours[1].color));
    ASSERT_EQ(Crew().size(), 6u);

    // The sabotage buttons start locked with the doors; after 10 s the O2 sabotage adds 5 units
    // and locks the doors for another 10 s.
    EXPECT_FALSE(ButtonUsable("SabotageO2"));
    EXPECT_FALSE(ButtonUsable("DoorsCafeteriaButton"));
    world().RunFor(10.5, kFrame);
    ASSERT_TRUE(ButtonUsable("SabotageO2"));
    float before = Timer().TimeCount;
    Tap("SabotageO2");
    EXPECT_NEAR(Timer().TimeCount, before + 5, 0.05f);
    EXPECT_EQ(SoundEvents::Count("event:/Hunt/SabotageSound"), 1);
    EXPECT_FALSE(ButtonUsable("SabotageO2"));
    EXPECT_FALSE(ButtonUsable("DoorsCafeteriaButton"));

    // The cafeteria's doors shut, stay shut for half their 30 s lock and open again.
    ASSERT_TRUE(world().RunUntil([&] { return ButtonUsable("DoorsCafeteriaButton"); }, 11, kFrame));
    auto doorsOf = [&](const char* group) {
        return world().Find(group)->GetComponent<hunt::DoorSystem>()->Doors;
    };
    auto z = [](const Ref<GameObject>& door) { return door->transform().localPosition.z; };
    // Across the medbay's doorway into the cafeteria (x -6, z 3.5 to 6.5), through each door's
    // half and near the doorway's sides.
    auto blocked = [&](float dz) {
        for (const RaycastHit& hit : Physics::RaycastAll({-7.5f, 1, 5 + dz}, {1, 0, 0}, 3))
            if (hit.collider->gameObject().tag() == "Door") return true;
        return false;
    };
    for (float dz : {-1.3f, -0.5f, 0.5f, 1.3f}) EXPECT_FALSE(blocked(dz)) << dz << " open";
    Tap("DoorsCafeteriaButton");
    world().RunFor(1.0, kFrame);
    for (const auto& door : doorsOf("DoorsCafeteria")) EXPECT_LT(z(door), 0.1f);
    for (float dz : {-1.3f, -0.5f, 0.5f, 1.3f}) EXPECT_TRUE(blocked(dz)) << dz << " shut";
    for (const auto& door : doorsOf("DoorsStorage")) EXPECT_GE(z(door), 1.0f);
    EXPECT_FALSE(ButtonUsable("DoorsStorageButton"));
    world().RunFor(13.0, kFrame);
    for (const auto& door : doorsOf("DoorsCafeteria")) EXPECT_LT(z(door), 0.1f);
    world().RunFor(2.0, kFrame);
    for (const auto& door : doorsOf("DoorsCafeteria")) EXPECT_GE(z(door), 1.0f);
    for (float dz : {-1.3f, -0.5f, 0.5f, 1.3f}) EXPECT_FALSE(blocked(dz)) << dz << " open again";
    EXPECT_GT(SoundEvents::Count("event:/Hunt/DoorsClosed"), 0);
    EXPECT_GT(SoundEvents::Count("event:/Hunt/DoorsOpened"), 0);

    // Through the vents: in at the medbay's, across to the reactor's, out there.
    auto* vents = world().FindObjectOfType<hunt::VentsSystem>();
    const Vector3 medbay = vents->connectedVents[0]->GetPos();
    const Vector3 reactor = vents->connectedVents[1]->GetPos();
    PutImposter(medbay);
    world().Step(kFrame);
    Tap("VentsEnter");
    EXPECT_TRUE(vents->isInside());
    EXPECT_FALSE(Shown("KillButton"));
    EXPECT_EQ(Imposter().GetComponentInChildren<hub::CharacterCustomizationForGame>(), nullptr)
        << "the body hides inside";
    for (const char* button : {"Sabotages", "DoorsCafeteriaButton", "DoorsStorageButton"})
        EXPECT_FALSE(Shown(button)) << button << " inside the vent";
    EXPECT_EQ(AudioRecord::Count(AudioActionKind::Play, "VentIn"), 1);
    ASSERT_NE(Camera::main(), nullptr) << "the ship stays in view";
    EXPECT_TRUE(Near(PixelAt(Imposter().transform().position() + Vector3{0, 0, -1.5f}),
                     Color::FromRGB(64, 96, 110)))
        << "the medbay's floor is drawn around the hidden imposter";
    Tap("VentsArrow1");
    world().RunFor(0.6, kFrame);
    Tap("VentsExit");
    EXPECT_FALSE(vents->isInside());
    Vector3 out = Imposter().transform().position();
    EXPECT_LT(std::hypot(out.x - reactor.x, out.z - reactor.z), 0.5f);
    EXPECT_TRUE(Shown("KillButton"));
    EXPECT_TRUE(Shown("Sabotages"));
    EXPECT_EQ(SoundEvents::Count("event:/Hunt/VentEnter"), 1);
    EXPECT_EQ(SoundEvents::Count("event:/Hunt/VentOut"), 1);

    // A kill, far from the imposter's next spot; a crewmember finds the body and the crew votes.
    ASSERT_TRUE(Killer().canKill);
    ASSERT_TRUE(KillOne(*Living().front()));
    EXPECT_EQ(Living().size(), 5u);
    auto* money = world().FindObjectOfType<hunt::ThisRoundMoney>();
    EXPECT_EQ(money->MoneyInThisRound, 25);
    ASSERT_TRUE(world().RunUntil([&] { return Voting(); }, 90, kFrame)) << "nobody found the body";
    EXPECT_EQ(SoundEvents::Count("event:/Hunt/KillBodyFound"), 1);
    EXPECT_TRUE(Decision().Survive);
    for (const char* control : {"KillButton", "Joystick"})
        EXPECT_FALSE(Shown(control)) << control << " under the vote's mask";
    SettleVote();
    EXPECT_TRUE(Shown("KillButton")) << "the controls come back with the round";
    EXPECT_EQ(SoundEvents::Count("event:/Hunt/SurviveSound"), 1);
    EXPECT_EQ(SoundEvents::Count("event:/Hunt/EjectSound"), 0);
    for (hunt::NPC* n : Living()) EXPECT_TRUE(n->gameObject().activeSelf());

    // The rest of the crew but one, each after the cool-down; any vote on the way plays out.
    for (int guard = 0; guard < 40 && !WinPanel().activeSelf(); ++guard) {
        if (Voting()) SettleVote();
        ASSERT_TRUE(world().RunUntil([&] { return Killer().canKill && !Voting(); }, 30, kFrame));
        KillOne(*Living().front());
        world().Step(kFrame);
    }
    ASSERT_TRUE(WinPanel().activeSelf());
    EXPECT_EQ(Living().size(), 1u);
    EXPECT_EQ(money->MoneyInThisRound, 125);
    world().RunFor(0.5, kFrame);
    EXPECT_EQ(Label("MoneyText"), "125");
    const int balance = 100 - price + 125;
    EXPECT_EQ(Label("WinBalance"), std::to_string(balance)) << "the wallet row, paid once";
    EXPECT_EQ(core::Wallet::GetValue(), balance);
    EXPECT_EQ(StoredProfile()["Money"], balance);

    // Home, through the loading screen, to the hub with the new balance, where the won round
    // asks for a review; the answer closes the question for good.
    Tap("HomeButton");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHubScene, 10));
    EXPECT_EQ(Label("MoneyText"), std::to_string(balance));
    ASSERT_TRUE(Shown("ReviewPanel"));
    Tap("ReviewButton");
    EXPECT_FALSE(Shown("ReviewPanel"));
    EXPECT_EQ(game->store().GetInt("Reviewed", 0), 1);

    // A new process on the same store.
    game.reset();
    core::PlayerSkin::Shared().CurrentMaterial = 0;
    StartToHub();
    EXPECT_EQ(Label("MoneyText"), std::to_string(balance));
    EXPECT_EQ(core::PlayerSkin::Shared().CurrentMaterial, 1);
    EXPECT_FALSE(Shown("ReviewPanel")) << "reviewed once, never asked again";
    Transform& player = world().Find("Player")->transform();
    EXPECT_TRUE(Near(PixelAt(player.position() + Vector3{-0.16f * player.localScale.x, 0, -0.08f}),
                     colours[1].color));
}

TEST_F(WholeRound, AnEjectionLeftToItsCountdownEndsOnTheLostPanelWhoseCoinsCanBeCollected) {
    StartToHub();
    Tap("HuntButton");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHuntScene, 10));
    ASSERT_TRUE(world().RunUntil([&] { return Killer().canKill; }, 15, kFrame));

    // The imposter kills and stays beside the body until a crewmember finds it.
    hunt::NPC& victim = *Living().front();
    PutImposter(victim.transform().position());
    ASSERT_TRUE(ButtonUsable("KillButton"));
    Tap("KillButton");
    ASSERT_TRUE(world().RunUntil([&] { return Voting(); }, 120, kFrame)) << "nobody came";
    EXPECT_FALSE(Decision().Survive) << "caught beside the body";
    ASSERT_TRUE(world().RunUntil([&] { return Shown("DecisionContinuePanel"); }, 5, kFrame));
    EXPECT_EQ(SoundEvents::Count("event:/Hunt/EjectSound"), 1);

    // No continue: the countdown closes the offer and the round ends lost.
    ASSERT_TRUE(world().RunUntil([&] { return Shown("LostPanel"); }, 5, kFrame));
    world().Step(kFrame);
    EXPECT_FALSE(Shown("DecisionContinuePanel"));
    EXPECT_EQ(Label("LostXp"), "100");
    EXPECT_EQ(Label("LostBalance"), "100") << "the kill's coins are not paid yet";
    // The kill's coins are still there to collect.
    Tap("LostCollectButton");
    EXPECT_FALSE(Shown("LostPanel"));
    ASSERT_TRUE(Shown("RoundMoneyPanel"));
    world().Step(kFrame);
    EXPECT_EQ(Label("RoundMoneyText"), "25");
    EXPECT_FALSE(Shown("LostPanel")) << "a collected round does not turn back into a defeat";
    Tap("HomeButton");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHubScene, 10));
    EXPECT_EQ(Label("MoneyText"), "125");
}

TEST_F(WholeRound, AnAdTakenAfterAnEjectionContinuesTheRoundWhenItsRewardArrives) {
    StartToHub();
    Tap("HuntButton");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHuntScene, 10));
    ASSERT_TRUE(world().RunUntil([&] { return Killer().canKill; }, 15, kFrame));
    PutImposter(Living().front()->transform().position());
    Tap("KillButton");
    ASSERT_TRUE(world().RunUntil([&] { return Shown("DecisionContinuePanel"); }, 120, kFrame));

    // The offer closes at once; the round waits for the ad, which pays at its end.
    Tap("DecisionContinuePanelAd");
    EXPECT_FALSE(Shown("DecisionContinuePanel"));
    ASSERT_TRUE(world().RunUntil([] { return engine::ads::AdPanel::IsShowing(); }, 2, kFrame));
    ASSERT_TRUE(world().RunUntil([] { return !engine::ads::AdPanel::IsShowing(); }, 60, kFrame));
    world().RunFor(1, kFrame);
    EXPECT_FALSE(Shown("LostPanel"));
    EXPECT_FALSE(Voting()) << "the reward ended the decision";
    EXPECT_TRUE(Decision().ready());
    for (hunt::NPC* n : Living()) EXPECT_TRUE(n->gameObject().activeSelf());
}

TEST_F(WholeRound, LeavingMidRoundGoesBackToTheHubThroughTheLoadingScreen) {
    StartToHub();
    Tap("HuntButton");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHuntScene, 10));
    world().RunFor(5, kFrame);
    Tap("LeaveButton");
    ASSERT_TRUE(WaitForScene(core::kLoadingScene, 2));
    ASSERT_TRUE(WaitForScene(hub_hunt::kHubScene, 10));
    EXPECT_EQ(Label("MoneyText"), "100");
    EXPECT_EQ(world().loadedScenes().size(), 1u);
}

TEST_F(WholeRound, TimeUpOffersAContinueThatRefillsTheClockAndACollectThatPaysAndGoesHome) {
    StartToHub();
    Tap("HuntButton");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHuntScene, 10));

    ASSERT_TRUE(world().RunUntil([&] { return Shown("TimeOverPanel"); }, 305, kFrame));
    Tap("TimeOverContinue");
    ASSERT_TRUE(Shown("TimeContinuePanel"));
    Tap("TimeContinuePanelFree");
    EXPECT_FALSE(Shown("TimeOverPanel"));
    world().RunFor(3, kFrame);
    EXPECT_NEAR(Timer().TimeCount, 99, 0.05f) << "running again from 100";

    // The second time up, collect: the round's (empty) pay and home.
    ASSERT_TRUE(world().RunUntil([&] { return Shown("TimeOverPanel"); }, 305, kFrame));
    Tap("TimeOverCollect");
    ASSERT_TRUE(Shown("RoundMoneyPanel"));
    EXPECT_FALSE(WinPanel().activeSelf()) << "time up is no victory";
    world().Step(kFrame);
    EXPECT_EQ(Label("RoundMoneyText"), "0");
    Tap("HomeButton");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHubScene, 10));
    EXPECT_EQ(Label("MoneyText"), "100");
}

}  // namespace
