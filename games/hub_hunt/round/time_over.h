#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hunt {

/// The time-over panel (on `HealthBar::TimePanel`, which starts hidden). Shown when the round
/// timer runs out; it offers the free continue and the round-money popup, and its continue puts
/// the round back on the clock.
class TimeOver : public engine::Component {
public:
    /// The free continue panel (its countdown and button are the decision's). Set in the scene.
    engine::Ref<engine::GameObject> Free_ContinuePanel;
    /// The round-money popup panel. Set in the scene.
    engine::Ref<engine::GameObject> PopupMoneyPanel;
    /// The body-found decision panel (the object carrying `Decision_Script`). A continue while it
    /// is shown ends its decision through the message "OnAnimationSurviveEnd", which the
    /// decision panel answers. Set in the scene; may stay empty.
    engine::Ref<engine::GameObject> DecisionPanel;

    /// Shows `Free_ContinuePanel`. Bound to the panel's button or animation event.
    void ShowContinuePanel();
    /// Shows `PopupMoneyPanel`. Bound to the panel's button or animation event.
    void ActivateMoneyPanel();
    /// The continue after time-over: the scene's `HealthBar::TimeCount` becomes 100, this panel
    /// hides (so the timer runs again from its next fixed step), and a decision that is showing
    /// ends. Called by the free continue's "Time" button and by the time-over rewarded units.
    void ContinueAfterTimeOver();

protected:
    /// Each showing, with `GameAnalytics::_canUseAnalytics` set: "End_Level_Time" with
    /// "Scene_Name" (the active scene) and "Result" = "NO_More_Time".
    void OnEnable() override;
};

}  // namespace hunt
