/*
 * Runs a door group as a small state machine over two flags, stepped in `FixedUpdate`. A press
 * clears `_to_change_pos`, which slides the doors shut; `CloseDoors` then sets it again and
 * restarts the lock routine of every group in the scene. Halfway through its lock each routine
 * sets `_time_to_open`, which slides its own doors back.
 */
#include "games/hub_hunt/round/door_system.h"

#include <algorithm>
#include <cmath>

#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/hub_hunt/hunt/doors_audio.h"
#include "games/hub_hunt/round/sabotage_controller.h"
#include "games/hub_hunt/round/scene_lookup.h"

namespace hunt {

namespace {

constexpr float kRoundLock = 30;
constexpr float kShutBelow = 0.1f;
constexpr float kOpenFrom = 1;

}  // namespace

void DoorSystem::Awake() {
    if (engine::Button* button = DoorButton.get())
        button->onClick.Subscribe(this, [this] { Buttton_Pressed(); });
    for (DoorSystem* group : FindAllInScene<DoorSystem>(scene())) group->DisableDoors(kRoundLock);
    if (SabotageController* sabotage = FindInScene<SabotageController>(scene());
        sabotage && !sabotage->buttonsSabotaged)
        sabotage->DoorsClosed();
}

void DoorSystem::Buttton_Pressed() {
    _to_change_pos = false;
}

void DoorSystem::FixedUpdate() {
    float z = 0;
    if (!_to_change_pos) {
        // At a 0.02 s step z falls by 0.04 from 1 and stands at 0.08 after 23 steps; the step
        // after that calls `CloseDoors`. A group with no door left counts as shut at once.
        if (FirstDoorZ(z) && z >= kShutBelow)
            MoveDoors(-1, SlideStep());
        else
            CloseDoors();
    } else if (_time_to_open) {
        // Doors that are open already clear the flag on the first step, so the opening that
        // follows the lock at creation moves nothing.
        if (FirstDoorZ(z) && z < kOpenFrom)
            OpenDoors();
        else
            _time_to_open = false;
    }
}

void DoorSystem::CloseDoors() {
    if (SabotageController* sabotage = FindInScene<SabotageController>(scene());
        sabotage && !sabotage->buttonsSabotaged)
        sabotage->DoorsClosed();
    // Ends the closing branch; left false, it would restart every lock on each fixed step.
    _to_change_pos = true;
    for (DoorSystem* group : FindAllInScene<DoorSystem>(scene())) group->DisableDoors(kRoundLock);
    SoundForCloseDoors();
}

void DoorSystem::OpenDoors() {
    MoveDoors(1, SlideStep());
}

void DoorSystem::DisableDoors(float coolDown) {
    if (engine::Button* button = DoorButton.get()) button->interactable = false;
    // Ends a lock already running, so two countdowns never write to the same button and dial.
    StopAllRoutines();
    StartRoutine(DoorsCoolDown(coolDown));
}

engine::Routine DoorSystem::DoorsCoolDown(float time) {
    // A lock that could never count down to 0 ends at once instead of running for ever.
    if (!std::isfinite(time)) time = 0;
    if (engine::Button* button = DoorButton.get()) button->interactable = false;
    float left = time;
    bool opened = false;
    for (;;) {
        // "At or below" rather than "equal": odd and fractional lengths still open and end.
        if (!opened && left <= time * 0.5f) {
            // Happens once per lock. For a length of 5, `left` runs 5, 4, 3, 2 and the doors open
            // at 2, three seconds in; a length of 0 opens and unlocks in the same pass.
            opened = true;
            _time_to_open = true;
            SoundForOpenDoors();
        }
        if (left <= 0) {
            if (engine::Button* button = DoorButton.get()) button->interactable = true;
            if (engine::Image* image = DoorButtonImage.get()) image->SetFillAmount(0);
            co_return;
        }
        // The division is by a positive `time`, because a length of 0 or less has already left
        // through the branch above.
        if (engine::Image* image = DoorButtonImage.get()) image->SetFillAmount(left / time);
        co_await engine::Seconds(1);
        left -= 1;
    }
}

void DoorSystem::SoundForCloseDoors() {
    for (const auto& door : Doors)
        if (engine::GameObject* go = door.get())
            if (DoorsAudio* audio = go->GetComponent<DoorsAudio>()) audio->DoorsSoundClosed();
}

void DoorSystem::SoundForOpenDoors() {
    for (const auto& door : Doors)
        if (engine::GameObject* go = door.get())
            if (DoorsAudio* audio = go->GetComponent<DoorsAudio>()) audio->DoorsSoundOpened();
}

float DoorSystem::SlideStep() const {
    return std::min(static_cast<float>(world().time().fixedDeltaTime) * 2.0f, 1.0f);
}

bool DoorSystem::FirstDoorZ(float& z) const {
    for (const auto& door : Doors)
        if (engine::GameObject* go = door.get()) {
            z = go->transform().localPosition.z;
            return true;
        }
    return false;
}

void DoorSystem::MoveDoors(float direction, float t) {
    for (const auto& door : Doors)
        if (engine::GameObject* go = door.get()) {
            engine::Vector3& p = go->transform().localPosition;
            // The target is taken from the door's current position, so each step has the same
            // length and the slide is even, not eased.
            p = engine::Vector3::Lerp(p, p + engine::Vector3{0, 0, direction}, t);
        }
}

}  // namespace hunt
