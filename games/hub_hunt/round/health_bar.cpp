/*
 * Counts the round's time down in fixed steps and mirrors it on a slider and its fill colour.
 * `TimeCount` is the value that decides; the bar is only drawn from it. Showing `TimePanel` is
 * what pauses the count, so hiding the panel after time was added lets it run on.
 */
#include "games/hub_hunt/round/health_bar.h"

#include "engine/analytics/analytics.h"
#include "engine/base/log.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "services/analytics/game_analytics.h"

namespace hunt {

void HealthBar::Start() {
    if (::Analytics::GameAnalytics::_canUseAnalytics) {
        engine::Scene* active = world().GetActiveScene();
        currentSceneName = active ? active->name() : std::string();
        engine::Log::Info(currentSceneName, this);
        engine::analytics::Analytics::LogEvent("Start_Level", "Scene_Name", currentSceneName);
    }
    // Fills the bar only; `TimeCount` keeps the value it has.
    SetMaxHealth(100);
}

void HealthBar::SetMaxHealth(int time) {
    if (engine::Slider* bar = slider.get()) {
        bar->maxValue = static_cast<float>(time);
        bar->SetValue(static_cast<float>(time));
    }
    if (engine::Image* image = fill.get()) image->color = gradient.Evaluate(1);
}

void HealthBar::SetHealth(float time) {
    engine::Slider* bar = slider.get();
    if (bar) bar->SetValue(time);
    // Without a bar the fill takes the gradient's colour at 1, as for a full one.
    if (engine::Image* image = fill.get())
        image->color = gradient.Evaluate(bar ? bar->normalizedValue() : 1);
}

void HealthBar::FixedUpdate() {
    engine::GameObject* panel = TimePanel.get();
    if (panel && panel->activeInHierarchy()) return;
    if (TimeCount > 0) {
        TimeCount -= static_cast<float>(world().time().fixedDeltaTime) / 3.0f;
        SetHealth(TimeCount);
    } else if (panel) {
        panel->SetActive(true);
    }
}

}  // namespace hunt
