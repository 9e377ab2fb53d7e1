#pragma once

#include <string>

#include "engine/base/gradient.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace hunt {

/// The round timer (one per round scene): a bar that starts at 100 units and loses a third of a
/// unit per second of game time, so an undisturbed round lasts 300 s.
///
/// Each fixed step: while `TimePanel` is shown nothing changes; otherwise a count above 0 loses
/// the step's length divided by 3 and the bar is redrawn, and a count at or below 0 shows
/// `TimePanel` (so the panel opens one step after the count first reaches 0; the count is not
/// clamped). Others add to `TimeCount` (sabotage) or set it (a continue sets 100); the bar shows
/// the change at the next step, full while the count is above 100.
class HealthBar : public engine::Component {
public:
    /// The bar; its value is kept between 0 and its maximum. Set in the scene.
    engine::Ref<engine::Slider> slider;
    /// Colours the bar's fill by its normalised value. Set in the scene.
    engine::Gradient gradient;
    /// The bar's fill image. Set in the scene.
    engine::Ref<engine::Image> fill;
    /// Time left in bar units. Read and written by others at any time on the main thread.
    float TimeCount = 100;
    /// The time-over panel (carrying `TimeOver`, or containing it). Set in the scene, hidden.
    engine::Ref<engine::GameObject> TimePanel;
    /// The round's scene name, taken at the start while the analytics flag is set.
    std::string currentSceneName;

    /// The bar's maximum and value become `time`; the fill takes the gradient's colour at 1.
    void SetMaxHealth(int time);
    /// The bar's value becomes `time`; the fill takes the gradient's colour at the bar's
    /// normalised value.
    void SetHealth(float time);

protected:
    /// With `GameAnalytics::_canUseAnalytics` set: keeps and logs the active scene's name and
    /// sends "Start_Level" with "Scene_Name". Then fills the bar to 100.
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace hunt
