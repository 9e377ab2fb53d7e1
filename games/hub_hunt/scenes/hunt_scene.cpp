#include "games/hub_hunt/scenes/hunt_scene.h"

#include <string>
#include <vector>

#include "core/profile/player_skin.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_kit.h"
#include "games/hub_hunt/hunt/camera_follow.h"
#include "games/hub_hunt/hunt/decision_script.h"
#include "games/hub_hunt/hunt/ejection_end.h"
#include "games/hub_hunt/hunt/enemy_vision.h"
#include "games/hub_hunt/hunt/fmode_events.h"
#include "games/hub_hunt/hunt/hunt_prefabs.h"
#include "games/hub_hunt/hunt/npc.h"
#include "games/hub_hunt/hunt/player_audio_controller.h"
#include "games/hub_hunt/hunt/player_kill_controller.h"
#include "games/hub_hunt/hunt/random_direction_for_npc.h"
#include "games/hub_hunt/hunt/round_rewarded_units.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "games/hub_hunt/hunt/win_panel.h"
#include "games/hub_hunt/round/round_prefabs.h"
#include "games/hub_hunt/round/time_over.h"
#include "games/hub_hunt/scenes/hunt_panels.h"
#include "games/hub_hunt/scenes/hunt_ship.h"
#include "games/hub_hunt/vents/vent_prefabs.h"
#include "games/hub_hunt/vents/vents_system.h"
#include "services/ads/baner.h"

namespace hub_hunt {

using namespace engine;
using namespace hunt_panels;

namespace {

// The designer's values of the round.
struct HuntSettings {
    int crewSize = 6;
    int payForKill = 25;
    float killCoolDown = 10;
    float walkSpeed = 4.5f;
    float crewSpeed = 2.2f;
    float minusHunger = 0.05f;
    float cameraSize = 9;
};

// The ship's doorways, each closed by two doors sliding apart: along the middle wall (x) and the
// side walls (z).
std::vector<hunt::DoorPlacement> DoorsAlongX(float x, float z) {
    return {{{x + 0.75f, 0, z}, 90}, {{x - 0.75f, 0, z}, -90}};
}
std::vector<hunt::DoorPlacement> DoorsAlongZ(float x, float z) {
    return {{{x, 0, z + 0.75f}, 0}, {{x, 0, z - 0.75f}, 180}};
}

// The sabotage row and the door buttons: the buttons the imposter cannot use from a vent.
std::vector<Ref<GameObject>> BuildDoorsAndSabotage(Scene& scene, Transform& ct) {
    std::vector<Ref<GameObject>> buttons;
    // The sabotage buttons come first, so they start locked for 10 s with the doors.
    hunt::SabotageButtonsSettings sabotage;
    sabotage.anchor = {0, 1};
    sabotage.firstPosition = {110, -200};
    buttons.emplace_back(hunt::MakeSabotageButtons(ct, sabotage).root);

    hunt::DoorGroupSettings top;
    top.name = "DoorsCafeteria";
    for (auto d : {DoorsAlongZ(-6, 5), DoorsAlongZ(6, 5), DoorsAlongX(0, 0)})
        top.doors.insert(top.doors.end(), d.begin(), d.end());
    top.doorSize = {0.3f, 1.5f};
    top.buttonPosition = {-150, 520};
    top.buttonLabel = "Up";
    buttons.emplace_back(&hunt::MakeDoorGroup(scene, ct, top).button->gameObject());

    hunt::DoorGroupSettings bottom;
    bottom.name = "DoorsStorage";
    for (auto d : {DoorsAlongZ(-6, -5.5f), DoorsAlongZ(6, -5.5f)})
        bottom.doors.insert(bottom.doors.end(), d.begin(), d.end());
    bottom.doorSize = {0.3f, 1.5f};
    bottom.buttonPosition = {-340, 520};
    bottom.buttonLabel = "Down";
    buttons.emplace_back(&hunt::MakeDoorGroup(scene, ct, bottom).button->gameObject());
    return buttons;
}

// The round's banner asks for its ad when the round starts.
class BannerAtStart : public Component {
public:
    Ref<services::Baner> banner;

protected:
    void Start() override {
        if (services::Baner* b = banner.get()) b->LoadAd();
    }
};

// A unit's show operation as a button action that outlives nothing.
template <class Unit>
std::function<void()> Show(Unit* unit, void (Unit::*show)()) {
    Ref<Unit> ref = unit;
    return [ref, show] {
        if (Unit* u = ref.get()) (u->*show)();
    };
}

}  // namespace

void HuntSceneBuilder::operator()(Scene& scene) const {
    (*this)(scene, HuntRoundOptions{});
}

// The crew hunt: the player's imposter (in the hub's look) among a crew on their tasks; kill
// them with the kill button until one is left, collect the round's coins and go home.
void HuntSceneBuilder::operator()(Scene& scene, const HuntRoundOptions& options) const {
    HuntSettings settings;
    settings.crewSize = options.crewSize;
    RenderSettings::AddTo(scene, Projection::TopDown3D);
    hunt_ship::BuildShip(scene);
    std::vector<Ref<GameObject>> points = hunt_ship::BuildTaskPoints(scene);

    scene.CreateObject("ThisRoundMoney")
        ->AddComponentWith<hunt::ThisRoundMoney>(
            [&](hunt::ThisRoundMoney& m) { m._payForKill = settings.payForKill; });
    scene.CreateObject("FMODE_Events")
        ->AddComponentWith<hunt::FMODE_Events>([](hunt::FMODE_Events& e) {
            e.PlayerSteps = "event:/Hunt/PlayerSteps";
            e.PlayerKill = "event:/Hunt/PlayerKill";
            e.VentOut = "event:/Hunt/VentOut";
            e.VentEnter = "event:/Hunt/VentEnter";
            e.DoorsClosed = "event:/Hunt/DoorsClosed";
            e.DoorsOpened = "event:/Hunt/DoorsOpened";
            e.KillBodyFound = "event:/Hunt/KillBodyFound";
            e.SurviveSound = "event:/Hunt/SurviveSound";
            e.EjectSound = "event:/Hunt/EjectSound";
            e.SabotageSound = "event:/Hunt/SabotageSound";
        });
    auto* banner = scene.CreateObject("Banner")->AddComponent<services::Baner>();
    scene.CreateObject("BannerLoader")->AddComponent<BannerAtStart>()->banner = banner;

    Hud hud = BuildHud(scene);
    EndScreens ends = BuildEndScreens(scene, settings.minusHunger);
    scene.CreateObject("WinCheck")->AddComponentWith<hunt::WinPanel>([&](hunt::WinPanel& w) {
        w.Winpanel = ends.win;
    });
    std::vector<Ref<GameObject>> roundButtons = BuildDoorsAndSabotage(scene, *hud.canvas);

    // One network of three vents; the round's buttons hide while the imposter is inside.
    hunt::VentNetworkSettings vents;
    vents.positions = {{-8.5f, 0, 9}, {9, 0, -9}, {-2.5f, 0, -8.5f}};
    vents.ventSize = {1.4f, 0.9f};
    vents.buttonsForDisable = roundButtons;
    vents.buttonsForDisable.emplace_back(&hud.imposter.killButton->gameObject());
    vents.enterPosition = {-520, 330};
    vents.exitPosition = {-520, 130};
    hunt::VentNetworkParts network = hunt::MakeVentNetwork(scene, *hud.canvas, vents);

    // The vote, the clock and the continues, over the HUD and under the end screens.
    GameObject* roundCanvas = ui::MakeCanvas(scene, "RoundCanvas", 5);
    Transform& rc = roundCanvas->transform();
    RoundUnits units = BuildRewardedUnits(scene);
    // The timer first: the panels it opens draw over its time-over panel. Collecting after time
    // is up shows the round's coins, not the win.
    hunt::RoundTimerSettings timer;
    timer.position = {0, -150};
    timer.moneyPanel = ends.roundMoney;
    hunt::RoundTimerParts clock = hunt::MakeRoundTimer(rc, timer);
    hunt::DecisionPanelParts decision = BuildDecisionPanel(rc);
    GameObject* decisionContinue = BuildContinuePanel(
        rc, {"DecisionContinuePanel", "Ejected! Continue?", "Decision",
             Show(units.rew, &hunt::RewAds::ShowRewardedAd),
             Show(units.interstitial, &hunt::InterstitialRewardedAd::ShowRewardedInterstitialAd)});
    GameObject* timeContinue = BuildContinuePanel(
        rc, {"TimeContinuePanel", "Time is up! Continue?", "Time",
             Show(units.rewForTime, &hunt::RewAdsForTime::ShowRewardedAd),
             Show(units.interstitialForTime,
                  &hunt::InterstitialRewardedAdForTime::ShowRewardedInterstitialAdForTime)});
    decision.decision->Free_ContinuePanel = decisionContinue;
    decision.decision->PopupMoneyPanel = ends.roundMoney;
    clock.timeOver->Free_ContinuePanel = timeContinue;
    clock.timeOver->DecisionPanel = decision.panel;
    // After a defeat the coins earned so far can still be collected.
    Button* collect = ui::MakeButton("LostCollectButton", *ends.lostBox, {0.5f, 0.5f}, {0, -110},
                                     {380, 100}, "Collect coins", Color::FromRGB(236, 160, 40));
    Ref<hunt::Decision_Script> decisionRef = decision.decision;
    Ref<GameObject> lostRef = ends.lost;
    collect->onClick.Subscribe(collect, [decisionRef, lostRef] {
        if (GameObject* lost = lostRef.get()) lost->SetActive(false);
        if (hunt::Decision_Script* d = decisionRef.get()) d->ActivateMoneyPanel();
    });
    // An ejection the player does not continue from ends the round on the lost panel.
    scene.CreateObject("EjectionEnd")
        ->AddComponentWith<hunt::EjectionEnd>([&](hunt::EjectionEnd& e) {
            e.decision = decision.decision;
            e.continuePanel = decisionContinue;
            e.lostPanel = ends.lost;
            e.endPanels = {ends.win, ends.roundMoney};
        });
    // Below the coins: the ad that triples them.
    for (GameObject* panel : {ends.win, ends.roundMoney})
        AdButton("MultiplyButton", panel->transform(), {0, 70}, "x3 coins (ad)",
                 Show(units.multiply, &hunt::RewardedAdsToMultiply::ShowRewardedAdForMultiply));

    // The crew start in the cafeteria and the storage, spread out; the imposter between them.
    std::vector<Ref<hunt::NPC>> crew;
    const std::vector<Vector3> starts = hunt_ship::CrewStartPlaces(settings.crewSize);
    for (int i = 0; i < settings.crewSize; ++i) {
        hunt::CrewmemberSettings c;
        c.color = hunt_ship::CrewColor(i);
        c.speed = settings.crewSpeed;
        crew.emplace_back(hunt::MakeCrewmember(scene, "Crewmember" + std::to_string(i + 1),
                                               starts[static_cast<std::size_t>(i)], c));
        crew.back()->GetComponent<hunt::EnemyVision>()->DecisionPanel = decision.panel;
    }
    scene.CreateObject("RandomDirectionForNPC")
        ->AddComponentWith<hunt::RandomDirectionForNPC>([&](hunt::RandomDirectionForNPC& r) {
            r.ListOfDirectionPoints = points;
            r.NPCCharacters = crew;
        });

    hunt::ImposterParts imposter = hunt::MakeImposter(
        scene, {0, 0, -7.5f}, hud.imposter, core::PlayerSkin::Shared(), settings.walkSpeed);
    imposter.kill->KillCoolDown = settings.killCoolDown;
    // The imposter's own sound of slipping into a vent.
    Ref<hunt::PlayerAudioController> audio =
        imposter.root->GetComponent<hunt::PlayerAudioController>();
    network.system->wentIn.Subscribe(network.system, [audio] {
        if (hunt::PlayerAudioController* a = audio.get()) a->PlayVent();
    });

    // The camera follows the imposter from above; not its child, so it stays on while the
    // imposter hides in a vent.
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponentWith<hunt::CameraFollow>([&](hunt::CameraFollow& f) {
        f.target = imposter.root;
        f.offset = {0, 10, 0};
    });
    cam->transform().SetPosition(imposter.root->transform().position() + Vector3{0, 10, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = settings.cameraSize;
    camera->backgroundColor = hunt_ship::kSpace;
    cam->AddComponent<AudioListener>();
}

}  // namespace hub_hunt
