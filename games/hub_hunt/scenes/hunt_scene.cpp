#include "games/hub_hunt/scenes/hunt_scene.h"

#include <string>
#include <vector>

#include "core/profile/player_skin.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_kit.h"
#include "games/hub_hunt/hunt/audio_script.h"
#include "games/hub_hunt/hunt/camera_follow.h"
#include "games/hub_hunt/hunt/decision_script.h"
#include "games/hub_hunt/hunt/duble_button_behavour.h"
#include "games/hub_hunt/hunt/ejection_end.h"
#include "games/hub_hunt/hunt/enemy_vision.h"
#include "games/hub_hunt/hunt/fmode_events.h"
#include "games/hub_hunt/hunt/free_continue_script.h"
#include "games/hub_hunt/hunt/full_mask_script.h"
#include "games/hub_hunt/hunt/hunt_prefabs.h"
#include "games/hub_hunt/hunt/instance_and_destroy.h"
#include "games/hub_hunt/hunt/npc.h"
#include "games/hub_hunt/hunt/player_audio_controller.h"
#include "games/hub_hunt/hunt/player_kill_controller.h"
#include "games/hub_hunt/hunt/popup_instance.h"
#include "games/hub_hunt/hunt/random_direction_for_npc.h"
#include "games/hub_hunt/hunt/round_end.h"
#include "games/hub_hunt/hunt/round_rewarded_units.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "games/hub_hunt/hunt/win_panel.h"
#include "games/hub_hunt/round/health_bar.h"
#include "games/hub_hunt/round/round_prefabs.h"
#include "games/hub_hunt/round/time_over.h"
#include "games/hub_hunt/scenes/hunt_layout.h"
#include "games/hub_hunt/scenes/hunt_panels.h"
#include "games/hub_hunt/scenes/hunt_ship.h"
#include "games/hub_hunt/scenes/hunt_sounds.h"
#include "games/hub_hunt/vents/ui_manager.h"
#include "games/hub_hunt/vents/vent_prefabs.h"
#include "games/hub_hunt/vents/vents_system.h"
#include "services/ads/baner.h"
#include "services/ads/banner_destroyer.h"
#include "services/ads/regular_ads.h"
#include "services/ads/simple_ads.h"
#include "services/ads/simple_ads2.h"

namespace hub_hunt {

using namespace engine;
using namespace hunt_panels;

namespace {

// The round's banner asks for its ad when the round starts.
class BannerAtStart : public Component {
public:
    Ref<services::Baner> banner;

protected:
    void Start() override {
        if (services::Baner* b = banner.get()) b->LoadAd();
    }
};

// The multiply button can be pressed while the round has coins not tripled yet; the reward is the
// round's, whichever end panel offers it.
class MultiplyOffer : public Component {
public:
    Ref<Button> button;
    Ref<hunt::ThisRoundMoney> money;

protected:
    void Update() override {
        Button* b = button.get();
        hunt::ThisRoundMoney* m = money.get();
        if (b && m) b->interactable = m->CanMultiply();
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
    BuildHuntRound(scene);
}

void HuntSceneBuilder::operator()(Scene& scene, const HuntRoundOptions& options) const {
    BuildHuntRound(scene, options);
}

// The crew hunt: the player's imposter (in the hub's look) among a crew on their tasks; kill
// them with the kill button until one is left, collect the round's coins and go home.
HuntRound BuildHuntRound(Scene& scene, const HuntRoundOptions& options) {
    const HuntMap map = options.map ? *options.map : hunt_ship::Ship();
    HuntRound round;
    RenderSettings::AddTo(scene, Projection::TopDown3D);
    if (map.build) map.build(scene);
    if (map.taskPoints) round.taskPoints = map.taskPoints(scene);

    round.money = scene.CreateObject("ThisRoundMoney")
                      ->AddComponentWith<hunt::ThisRoundMoney>(
                          [&](hunt::ThisRoundMoney& m) { m._payForKill = options.payForKill; });
    scene.CreateObject("FMODE_Events")
        ->AddComponentWith<hunt::FMODE_Events>([](hunt::FMODE_Events& e) {
            e.PlayerSteps = kHuntSounds.PlayerSteps;
            e.PlayerKill = kHuntSounds.PlayerKill;
            e.VentOut = kHuntSounds.VentOut;
            e.VentEnter = kHuntSounds.VentEnter;
            e.DoorsClosed = kHuntSounds.DoorsClosed;
            e.DoorsOpened = kHuntSounds.DoorsOpened;
            e.KillBodyFound = kHuntSounds.KillBodyFound;
            e.SurviveSound = kHuntSounds.SurviveSound;
            e.EjectSound = kHuntSounds.EjectSound;
            e.SabotageSound = kHuntSounds.SabotageSound;
        });
    scene.CreateObject("AudioScript")->AddComponent<hunt::AudioScript>();
    if (options.ads) {
        GameObject* bannerObject = scene.CreateObject("Banner");
        auto* banner = bannerObject->AddComponent<services::Baner>();
        bannerObject->AddComponent<services::BannerDestroyer>();
        scene.CreateObject("BannerLoader")->AddComponent<BannerAtStart>()->banner = banner;
        // The round's interstitials: two that load when the round starts, and the timed one.
        GameObject* interstitials = scene.CreateObject("Interstitials");
        interstitials->AddComponent<services::SimpleAds>();
        interstitials->AddComponent<services::SimpleAds2>();
        interstitials->AddComponent<services::Regular_Ads>();
    }

    round.hud = BuildHud(scene);
    round.hud.canvas->gameObject().AddComponent<hunt::UIManager>();
    EndScreens& ends = round.ends;
    ends = BuildEndScreens(scene, options.minusHunger, round.money);
    scene.CreateObject("WinCheck")->AddComponentWith<hunt::WinPanel>([&](hunt::WinPanel& w) {
        w.Winpanel = ends.win;
    });
    std::vector<Ref<GameObject>> roundButtons;
    if (map.doors) roundButtons = map.doors(scene, *round.hud.canvas);

    // One network of vents; the round's buttons hide while the imposter is inside.
    if (!map.vents.empty()) {
        hunt::VentNetworkSettings vents;
        vents.positions = map.vents;
        vents.ventSize = {1.4f, 0.9f};
        vents.buttonsForDisable = roundButtons;
        vents.buttonsForDisable.emplace_back(&round.hud.imposter.killButton->gameObject());
        vents.enterPosition = hunt_layout::kVentEnterCentre;
        vents.exitPosition = hunt_layout::kVentExitCentre;
        round.vents = hunt::MakeVentNetwork(scene, *round.hud.canvas, vents);
    }

    // The vote, the clock and the continues, over the HUD and under the end screens.
    GameObject* roundCanvas = ui::MakeCanvas(scene, "RoundCanvas", 5);
    Transform& rc = roundCanvas->transform();
    RoundUnits units;
    if (options.ads) units = BuildRewardedUnits(scene);
    // The timer first: the panels it opens draw over its time-over panel. Collecting after time
    // is up shows the round's coins, not the win.
    if (options.timer) {
        hunt::RoundTimerSettings timer;
        timer.position = hunt_layout::kTimerCentre;
        timer.size = hunt_layout::kTimerSize;
        timer.moneyPanel = ends.roundMoney;
        round.timer = hunt::MakeRoundTimer(rc, timer);
    }
    if (options.vote) {
        round.decision = BuildDecisionPanel(rc);
        round.decisionContinue = BuildContinuePanel(
            rc,
            {"DecisionContinuePanel", "Ejected! Continue?", "Decision",
             Show(units.rew, &hunt::RewAds::ShowRewardedAd),
             Show(units.interstitial, &hunt::InterstitialRewardedAd::ShowRewardedInterstitialAd)});
    }
    if (options.timer) {
        round.timeContinue = BuildContinuePanel(
            rc, {"TimeContinuePanel", "Time is up! Continue?", "Time",
                 Show(units.rewForTime, &hunt::RewAdsForTime::ShowRewardedAd),
                 Show(units.interstitialForTime,
                      &hunt::InterstitialRewardedAdForTime::ShowRewardedInterstitialAdForTime)});
        round.timeFreeContinue = round.timeContinue->GetComponent<hunt::Free_Continue_Script>();
        round.timer.timeOver->Free_ContinuePanel = round.timeContinue;
        round.timer.timeOver->DecisionPanel = round.decision.panel;
    }
    hunt::EjectionEnd* ejectionEnd = nullptr;
    if (options.vote) {
        hunt::Decision_Script* decision = round.decision.decision;
        round.decisionFreeContinue =
            round.decisionContinue->GetComponent<hunt::Free_Continue_Script>();
        decision->Free_ContinuePanel = round.decisionContinue;
        decision->PopupMoneyPanel = ends.roundMoney;
        // After a defeat the coins earned so far can still be collected.
        Button* collect =
            ui::MakeButton("LostCollectButton", *ends.lostBox, {0.5f, 1}, kLostCollectCentre,
                           {380, 100}, "Collect coins", Color::FromRGB(236, 160, 40));
        auto* instance = ends.lost->AddComponentWith<hunt::PopupInstance>(
            [&](hunt::PopupInstance& p) { p.PopupMoneyPanel = ends.roundMoney; });
        Ref<hunt::PopupInstance> instanceRef = instance;
        Ref<GameObject> lostRef = ends.lost;
        collect->onClick.Subscribe(collect, [instanceRef, lostRef] {
            if (GameObject* lost = lostRef.get()) lost->SetActive(false);
            if (hunt::PopupInstance* p = instanceRef.get()) p->ActivateMoneyPanel();
        });
        // While the vote plays out its panel masks the round: the controls hide under it.
        round.decision.panel->AddComponentWith<hunt::FullMaskScript>(
            [&](hunt::FullMaskScript& m) { m.glases = &round.hud.canvas->gameObject(); });
        // An ejection the player does not continue from ends the round on the lost panel.
        ejectionEnd = scene.CreateObject("EjectionEnd")
                          ->AddComponentWith<hunt::EjectionEnd>([&](hunt::EjectionEnd& e) {
                              e.decision = decision;
                              e.continuePanel = round.decisionContinue;
                              e.lostPanel = ends.lost;
                              e.endPanels = {ends.win, ends.roundMoney};
                          });
    }
    // Below the coins: the ad that triples them.
    if (options.ads) {
        struct EndPanel {
            GameObject* panel;
            Transform* box;
            GameObject* error;
        };
        for (const EndPanel& end :
             {EndPanel{ends.win, ends.winBox, ends.winAdError},
              EndPanel{ends.roundMoney, ends.roundMoneyBox, ends.roundMoneyAdError}}) {
            GameObject* panel = end.panel;
            // Without an ad to show, the offer says so instead of doing nothing.
            Ref<hunt::RewardedAdsToMultiply> unit = units.multiply;
            Ref<GameObject> error = end.error;
            Button* multiply = AdButton("MultiplyButton", *end.box, {0.5f, 1}, kMultiplyCentre,
                                        "x3 coins (ad)", [unit, error] {
                                            hunt::RewardedAdsToMultiply* u = unit.get();
                                            if (u && u->rewardedAd) {
                                                u->ShowRewardedAdForMultiply();
                                            } else if (GameObject* e = error.get()) {
                                                e->SetActive(true);
                                            }
                                        });
            multiply->gameObject().AddComponent<hunt::DubleButton_Behavour>();
            panel->AddComponentWith<MultiplyOffer>([&](MultiplyOffer& offer) {
                offer.button = multiply;
                offer.money = round.money;
            });
        }
    }

    // The crew at the map's start places; the imposter among them.
    const std::vector<Vector3> starts =
        map.crewStarts ? map.crewStarts(options.crewSize) : std::vector<Vector3>{};
    for (int i = 0; i < options.crewSize && static_cast<std::size_t>(i) < starts.size(); ++i) {
        hunt::CrewmemberSettings c;
        c.color = hunt_ship::CrewColor(i);
        c.speed = options.crewSpeed;
        round.crew.emplace_back(hunt::MakeCrewmember(scene, "Crewmember" + std::to_string(i + 1),
                                                     starts[static_cast<std::size_t>(i)], c));
        round.crew.back()->GetComponent<hunt::EnemyVision>()->DecisionPanel = round.decision.panel;
    }
    round.directions =
        scene.CreateObject("RandomDirectionForNPC")
            ->AddComponentWith<hunt::RandomDirectionForNPC>([&](hunt::RandomDirectionForNPC& r) {
                r.ListOfDirectionPoints = round.taskPoints;
                r.NPCCharacters = round.crew;
            });

    core::PlayerSkin& skin = options.skin ? *options.skin : core::PlayerSkin::Shared();
    round.imposter =
        hunt::MakeImposter(scene, map.imposterStart, round.hud.imposter, skin, options.walkSpeed);
    round.imposter.kill->KillCoolDown = options.killCoolDown;
    // The imposter's own sound of slipping into a vent.
    if (hunt::VentsSystem* system = round.vents.system) {
        Ref<hunt::PlayerAudioController> audio =
            round.imposter.root->GetComponent<hunt::PlayerAudioController>();
        system->wentIn.Subscribe(system, [audio] {
            if (hunt::PlayerAudioController* a = audio.get()) a->PlayVent();
        });
    }

    // A mini crewmate trots after the imposter, made from its template when the round starts.
    if (options.pet) {
        Ref<GameObject> imposterRef = round.imposter.root;
        const Vector3 start = map.imposterStart + Vector3{1, 0, 0};
        scene.CreateObject("PetSpawner")
            ->AddComponentWith<hunt::InstanceandDestroy>([&](hunt::InstanceandDestroy& spawner) {
                spawner.spawnedObject = Prefab{"Pet", [imposterRef, start](GameObject& pet) {
                                                   hunt::BuildPet(pet, start, imposterRef);
                                               }};
            });
    }

    // The end of the round stops what would go on behind its end panels.
    round.end =
        scene.CreateObject("RoundEnd")->AddComponentWith<hunt::RoundEnd>([&](hunt::RoundEnd& end) {
            if (round.timer.healthBar) end.stopped.emplace_back(round.timer.healthBar);
            for (const auto& npc : round.crew)
                end.stopped.emplace_back(npc->GetComponent<hunt::EnemyVision>());
            if (round.decision.decision) end.stopped.emplace_back(round.decision.decision);
            if (ejectionEnd) end.stopped.emplace_back(ejectionEnd);
            for (Component* unit : std::initializer_list<Component*>{
                     units.interstitial, units.interstitialForTime, units.rew, units.rewForTime})
                if (unit) end.stopped.emplace_back(unit);
            for (GameObject* go : {round.decision.panel, round.decisionContinue, round.timeContinue,
                                   round.timer.timePanel})
                if (go) end.hidden.emplace_back(go);
        });

    // The camera follows the imposter from above; not its child, so it stays on while the
    // imposter hides in a vent.
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponentWith<hunt::CameraFollow>([&](hunt::CameraFollow& f) {
        f.target = round.imposter.root;
        f.offset = {0, 10, 0};
        f.area = map.view;
    });
    cam->transform().SetPosition(round.imposter.root->transform().position() + Vector3{0, 10, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = options.cameraSize;
    cam->GetComponent<hunt::CameraFollow>()->Snap();
    camera->backgroundColor = hunt_ship::kSpace;
    cam->AddComponent<AudioListener>();
    return round;
}

}  // namespace hub_hunt
