#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/routine.h"
#include "engine/physics/contact_listener.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace hunt {

class PlayerKillDetector;
class RandomDirectionForNPC;

/// A crewmember's walker (on every object tagged "Crewmember"): walks on the navigation floor to
/// `movePositionTransform`, and each time it comes to stand on its destination waits 10 s and
/// then takes a new task point. It stands still while `_StopNPC` is set (a closed door, or a
/// crewmember in its way near its own point), and for good once it is a body.
///
/// Each fixed step (`FixedUpdate`): a body does nothing; otherwise the agent is sent to its own
/// position while stopped, else to the destination, and the crewmember counts as standing when
/// its horizontal distance to the agent's destination is at most `arrivalTolerance`. Standing
/// sets the animator's "Speed" to 0 and starts one wait per arrival; walking sets it to 2.
/// Without a destination (no task points) it stands and never waits.
///
/// Contacts (trigger or solid) that stay with a "Crewmember" stop it while its destination is
/// less than 2 away; a "Door" stops it until that contact ends. Other tags, bodies ("Dead")
/// among them, change nothing. Hiding the crewmember ends a running wait; shown again it waits
/// afresh at its next standing step. The collaborators are taken when the component wakes.
class NPC : public engine::Component, public engine::IContactListener {
public:
    static constexpr float kWaitSeconds = 10;
    static constexpr float kWalkingSpeed = 2;
    static constexpr float kCrowdDistance = 2;

    /// The current destination: a task point, or a body the crewmember's vision has seen.
    engine::Ref<engine::GameObject> movePositionTransform;
    engine::Ref<RandomDirectionForNPC> _randomDirectionForNPC;
    /// True while walking; a standing crewmember starts its wait only when it was true.
    bool check = true;
    bool _StopNPC = false;
    /// How close (horizontally) to the agent's destination counts as standing on it.
    float arrivalTolerance = 0.05f;

    /// Picks a task point other than the current one, uniformly from the list. When the list
    /// holds no other point (empty, or only the current one) the point is kept and a warning is
    /// logged, once per crewmember.
    void NewTask();
    void EndTask() {}
    /// Waits `seconds`, logs "MadeTask = true;", takes a new task point and walks on.
    engine::Routine TimeForTask(float seconds);

    float currentSpeed() const { return _CurrentNPCSpeed; }
    /// A wait runs.
    bool waiting() const { return wait_.IsRunning(); }

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void Touching(const engine::GameObject& other);
    void Left(const engine::GameObject& other);
    bool Alive() const;

    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<PlayerKillDetector> _playerKillDetector;
    std::int32_t _NPCSpeedInAnimator = 0;
    float _CurrentNPCSpeed = 0;
    engine::RoutineHandle wait_;
    bool warnedFewPoints_ = false;
};

}  // namespace hunt
