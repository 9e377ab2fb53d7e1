#pragma once

#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/routine.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace hunt {

class HealthBar;

/// The imposter's four sabotages (one controller per round scene, holding their buttons). A
/// sabotage plays the sabotage sound, logs its text, adds time to the round timer, locks every
/// door button for 10 s (so shut doors open 5 s later) and locks the sabotage buttons for its
/// own time; the door groups lock the sabotage buttons for 10 s when their doors shut, unless a
/// sabotage runs.
///
/// | sabotage          | log text                   | time added | button lock |
/// |-------------------|----------------------------|------------|-------------|
/// | `SabotageO2`      | "O2 Sabotaged"             | 5          | 50 s        |
/// | `SabotageComms`   | "Communications Sabotaged" | 10         | 90 s        |
/// | `SabotageReactor` | "Reactor Sabotaged"        | 4          | 40 s        |
/// | `SabotageLights`  | "Lights Sabotaged"         | 6          | 60 s        |
///
/// Creating the controller (its `Awake`) makes the buttons usable and finds the scene's
/// `HealthBar`. A door group created before it has already started the 10 s door lock, which
/// then runs on with the buttons usable; a group created after it leaves the buttons locked.
class SabotageController : public engine::Component {
public:
    /// The four buttons, bound to the four sabotages. Set in the scene.
    std::vector<engine::Ref<engine::Button>> sabotageButtons;
    /// Their lock indicators, in the same order. Set in the scene.
    std::vector<engine::Ref<engine::Image>> sabotageButtonsImages;
    /// True from a sabotage until its lock ends.
    bool buttonsSabotaged = false;

    void SabotageO2();
    void SabotageComms();
    void SabotageReactor();
    void SabotageLights();

    /// Unless a sabotage runs: marks the controller sabotaged, locks every door group for 10 s
    /// and replaces a running lock of the buttons with one of `coolDownAmount` seconds.
    void DisableSabotages(float coolDownAmount);
    /// Doors shut: unless a sabotage runs, replaces a running lock of the buttons with one of
    /// 10 s, leaving the controller not sabotaged.
    void DoorsClosed();
    /// The button lock: every button locked, the indicators falling from 1 by 1/`time` a
    /// second; at or below 0 the buttons are usable again and the controller no longer
    /// sabotaged. A length that is not a number or not finite ends at once.
    engine::Routine SabotagingButtons(float time);
    /// The round's `SabotageSound`, once at the world origin.
    void SabotageSound();

    HealthBar* healthBar() const { return _healthBar.get(); }

protected:
    void Awake() override;

private:
    void Sabotage(std::string_view text, float added, float lock);
    void ActivateSabotages();

    engine::Ref<HealthBar> _healthBar;
};

}  // namespace hunt
