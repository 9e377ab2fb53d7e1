/*
 * Reports that the round's time ran out whenever the panel is enabled, and carries out the choices
 * offered on it. Two methods only open another panel; ContinueAfterTimeOver() refills the timer,
 * hides this panel and then notifies a visible decision panel. Panels left unset are skipped.
 */
#include "games/hub_hunt/round/time_over.h"

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"
#include "games/hub_hunt/round/health_bar.h"
#include "games/hub_hunt/round/scene_lookup.h"
#include "services/analytics/game_analytics.h"

namespace hunt {

void TimeOver::OnEnable() {
    if (!::Analytics::GameAnalytics::_canUseAnalytics) return;
    engine::Scene* active = world().GetActiveScene();
    engine::analytics::Analytics::LogEvent(
        "End_Level_Time",
        {{"Scene_Name", active ? active->name() : std::string()}, {"Result", "NO_More_Time"}});
}

void TimeOver::ShowContinuePanel() {
    if (engine::GameObject* panel = Free_ContinuePanel.get()) panel->SetActive(true);
}

void TimeOver::ActivateMoneyPanel() {
    if (engine::GameObject* panel = PopupMoneyPanel.get()) panel->SetActive(true);
}

void TimeOver::ContinueAfterTimeOver() {
    // Refilled before the panel hides, so the clock already holds 100 when it may run again.
    // Without a HealthBar in this scene the panel still closes.
    if (HealthBar* bar = FindInScene<HealthBar>(scene())) bar->TimeCount = 100;
    gameObject().SetActive(false);
    // The decision is asked only while its panel shows, as the panel's own component would be
    // found only then.
    if (engine::GameObject* decision = DecisionPanel.get();
        decision && decision->activeInHierarchy())
        decision->SendMessage("OnAnimationSurviveEnd");
}

}  // namespace hunt
