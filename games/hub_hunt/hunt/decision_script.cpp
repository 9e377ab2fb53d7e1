/*
 * Runs one body-found vote at a time. `MakeADicision` picks the outcome and hands it to the
 * animator, whose clip events then call back by name to hide the crew, play the sounds, open the
 * continue panel or end the vote. `_ready` closes the gate when the outcome is set and
 * `OnAnimationSurviveEnd` opens it again, while `_npc` carries the hidden crew from one callback
 * to the other.
 */
#include "games/hub_hunt/hunt/decision_script.h"

#include <string>

#include <fmt/format.h>

#include "engine/analytics/analytics.h"
#include "engine/anim/animator.h"
#include "engine/audio/sound_events.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"
#include "games/hub_hunt/hunt/fmode_events.h"
#include "games/hub_hunt/hunt/npc.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "games/hub_hunt/round/health_bar.h"
#include "games/hub_hunt/round/scene_lookup.h"
#include "services/analytics/game_analytics.h"

namespace hunt {

namespace {

void PlayAtOrigin(engine::EventReference FMODE_Events::*sound) {
    if (FMODE_Events* events = FMODE_Events::instance.get())
        engine::SoundEvents::PlayOneShot(events->*sound, engine::Vector3{});
}

std::string ActiveSceneName(engine::World& world) {
    engine::Scene* active = world.GetActiveScene();
    return active ? active->name() : std::string();
}

}  // namespace

void Decision_Script::Awake() {
    _animator = GetComponent<engine::Animator>();
    _ready = true;
    probability = 1;
    Survive = true;
    // Animation events and messages by name both reach these.
    RegisterMessage("OnAnimationSurviveStart", [this] { OnAnimationSurviveStart(); });
    RegisterMessage("AnimationSurviveSound", [this] { AnimationSurviveSound(); });
    RegisterMessage("AnimationEjectSound", [this] { AnimationEjectSound(); });
    RegisterMessage("OnAnimationSurviveEnd", [this] { OnAnimationSurviveEnd(); });
    RegisterMessage("AdsForContinue", [this] { AdsForContinue(); });
    RegisterMessage("ActivateMoneyPanel", [this] { ActivateMoneyPanel(); });
    RegisterMessage("ShowAD", [this] { ShowAD(); });
    RegisterMessage("ShowAdWhenSURVIVE", [this] { ShowAdWhenSURVIVE(); });
}

void Decision_Script::MakeADicision() {
    if (!_ready) return;
    PlayAtOrigin(&FMODE_Events::KillBodyFound);
    // A `Survive` already cleared by the caller skips the roll and costs no chance.
    if (Survive) {
        // The first roll is against 1, and the chance then drops to 0.93, 0.86 and so on with each
        // survived roll. A failed roll leaves the chance as it was.
        if (engine::Random::value() <= probability)
            probability -= kProbabilityStep;
        else
            Survive = false;
        engine::Log::Info("МОЖЕТ НЕ ВЫКИНУЛИ", this);
    } else {
        engine::Log::Info("ВЫКИНУЛИ", this);
    }
    if (engine::Animator* a = _animator.get()) a->SetBool("Survived", Survive);
    // Closed only after the animator has its answer; further calls return at the top until the
    // vote ends.
    _ready = false;
}

void Decision_Script::OnAnimationSurviveStart() {
    // Dropped first, because the end of the previous vote leaves its entries in place.
    _npc.clear();
    for (engine::GameObject* crew : world().FindGameObjectsWithTag("Crewmember")) {
        _npc.emplace_back(crew);
        crew->SetActive(false);
    }
}

void Decision_Script::AnimationSurviveSound() {
    PlayAtOrigin(&FMODE_Events::SurviveSound);
    if (!::Analytics::GameAnalytics::_canUseAnalytics) return;
    engine::analytics::Analytics::LogEvent(
        "Continue_Level",
        {{"Scene_Name", ActiveSceneName(world())}, {"Result", "Survive"}, {"Iteration", adsCount}});
    engine::analytics::Analytics::LogEvent("Show_Simple_Ad");
}

void Decision_Script::AnimationEjectSound() {
    PlayAtOrigin(&FMODE_Events::EjectSound);
    if (!::Analytics::GameAnalytics::_canUseAnalytics) return;
    const HealthBar* bar = FindInScene<HealthBar>(scene());
    engine::analytics::Analytics::LogEvent(
        "End_Level", {{"Scene_Name", ActiveSceneName(world())},
                      {"Result", "Ejected"},
                      {"Kiled_Persons", KilledPersons()},
                      {"Time_Until_end_Game", fmt::format("{}", bar ? bar->TimeCount : 0.0f)}});
}

std::int32_t Decision_Script::KilledPersons() const {
    const ThisRoundMoney* money = FindInScene<ThisRoundMoney>(scene());
    // A zero pay would be a division by zero. With a pay of 50, round money of 150 reports 3
    // kills.
    if (!money || money->_payForKill == 0) return 0;
    return money->MoneyInThisRound / money->_payForKill;
}

void Decision_Script::OnAnimationSurviveEnd() {
    for (const auto& kept : _npc) {
        engine::GameObject* crew = kept.get();
        // A kept crewmember may have been destroyed since it was hidden.
        if (!crew) continue;
        crew->SetActive(true);
        if (auto* walker = crew->GetComponent<NPC>()) walker->_StopNPC = false;
    }
    gameObject().SetActive(false);
    // `Survive` must return to true here, or the next vote could skip its roll and eject.
    Survive = true;
    _ready = true;
}

void Decision_Script::AdsForContinue() {
    if (engine::GameObject* panel = Free_ContinuePanel.get()) panel->SetActive(true);
}

void Decision_Script::ActivateMoneyPanel() {
    if (engine::GameObject* panel = PopupMoneyPanel.get()) panel->SetActive(true);
}

}  // namespace hunt
