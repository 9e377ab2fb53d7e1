/*
 * Runs a fill image as a countdown for two kinds of continue panel. Both empty it on showing and
 * on a click, and share `Count` for the steps; the click handlers differ in what they do to the
 * round.
 */
#include "games/hub_hunt/hunt/free_continue_script.h"

#include "engine/analytics/analytics.h"
#include "engine/ui/image.h"
#include "games/hub_hunt/hunt/continue_round.h"
#include "services/analytics/game_analytics.h"

namespace hunt {

namespace {

void Empty(const engine::Ref<engine::Image>& time) {
    if (engine::Image* image = time.get()) image->SetFillAmount(0);
}

// One countdown step; the image stops at 1, which is when the panel closes.
void Count(const engine::Ref<engine::Image>& time, const engine::Ref<engine::GameObject>& go) {
    engine::Image* image = time.get();
    if (!image) return;
    image->SetFillAmount(image->fillAmount() + Free_Continue_Script::kFillPerStep);
    // The exact comparison works because the image holds its fill at 1: 161 steps reach 0.9982,
    // and the next would pass to 1.0044.
    if (image->fillAmount() == 1)
        if (engine::GameObject* panel = go.get()) panel->SetActive(false);
}

}  // namespace

void Free_Continue_Script::OnEnable() {
    Empty(Time);
}

void Free_Continue_Script::FixedUpdate() {
    Count(Time, ContinueGO);
}

void Free_Continue_Script::ClickCountinue(const std::string& Behavour) {
    Empty(Time);
    if (Behavour == "Decision") {
        // The panel closes first, then the vote ends and the crew returns.
        if (engine::GameObject* panel = ContinueGO.get()) panel->SetActive(false);
        EndDecision(scene());
    } else if (Behavour == "Time") {
        ContinueAfterTimeOver(scene());
    }
}

void ContinueScript::OnEnable() {
    Empty(Time);
}

void ContinueScript::FixedUpdate() {
    Count(Time, ContinueGO);
}

void ContinueScript::ClickCountinue() {
    if (::Analytics::GameAnalytics::_canUseAnalytics)
        engine::analytics::Analytics::LogEvent("Revarded_Continue_Button_Clicked");
    Empty(Time);
    if (engine::GameObject* panel = ContinueGO.get()) panel->SetActive(false);
}

}  // namespace hunt
