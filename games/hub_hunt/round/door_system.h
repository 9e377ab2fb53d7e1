#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/routine.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace hunt {

/// One group of doors with its button. Pressing the button slides the group's doors shut; once
/// they are shut every door button of the scene is locked for 30 s, the doors slide open again
/// at half the lock, and the sabotage buttons are locked for 10 s unless a sabotage runs.
///
/// Door positions are local: a door is shut below local z 0.1 and open at 1 or more. Each fixed
/// step moves every door of a sliding group by t = min(2 x fixed step, 1) along local z (0.04 at
/// 0.02 s, about half a second for a whole slide); the first door decides when a slide ends.
///
/// Creating a group (its `Awake`) locks every group of the scene for 30 s and asks the scene's
/// `SabotageController` for its 10 s lock, so which of the two is created last decides whether
/// the round starts with the sabotage buttons locked.
class DoorSystem : public engine::Component {
public:
    /// The group's button; its click starts the closing slide. Set in the scene.
    engine::Ref<engine::Button> DoorButton;
    /// The button's lock indicator; its fill falls from 1 to 0 over a lock. Set in the scene.
    engine::Ref<engine::Image> DoorButtonImage;
    /// The doors of the group, each with a `DoorsAudio`. Set in the scene, open.
    std::vector<engine::Ref<engine::GameObject>> Doors;
    /// False while the doors slide shut.
    bool _to_change_pos = true;
    /// True while the doors slide open.
    bool _time_to_open = false;

    /// Starts the closing slide, like the button.
    void Buttton_Pressed();
    /// The doors are shut: the sabotage lock, then a 30 s lock of every group, then the closing
    /// sound of this group's doors.
    void CloseDoors();
    /// One step of the opening slide of this group.
    void OpenDoors();
    /// Locks this group's button for `coolDown` seconds, replacing a running lock.
    void DisableDoors(float coolDown);
    /// The lock: the button is locked and its fill falls by 1/`time` a second; at the first
    /// whole second at or below half the lock the doors start to open (with their opening sound,
    /// also when they are open already), and at or below 0 the button is usable again. A
    /// length that is not a number or not finite ends at once.
    engine::Routine DoorsCoolDown(float time);
    void SoundForCloseDoors();
    void SoundForOpenDoors();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    float SlideStep() const;
    /// The local z of the first door still there; false when none is.
    bool FirstDoorZ(float& z) const;
    /// Moves every door the fraction `t` of the way to one unit along `direction` (+1 or -1).
    void MoveDoors(float direction, float t);
};

}  // namespace hunt
