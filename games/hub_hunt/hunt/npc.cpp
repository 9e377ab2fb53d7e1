/*
 * Drives a crewmember through a loop of walking to a point, standing there, waiting and choosing
 * the next point. The fixed step decides between walking and standing and starts `TimeForTask`,
 * which calls `NewTask` once the wait is over. Contact callbacks steer that loop only through
 * `_StopNPC`, which the next fixed step turns into standing still. `check` keeps one stop from
 * starting a new wait on each step.
 */
#include "games/hub_hunt/hunt/npc.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "games/hub_hunt/hunt/player_kill_detector.h"
#include "games/hub_hunt/hunt/random_direction_for_npc.h"

namespace hunt {

void NPC::Awake() {
    _playerKillDetector = GetComponent<PlayerKillDetector>();
    _navMeshAgent = GetComponent<engine::NavMeshAgent>();
    _animator = GetComponent<engine::Animator>();
    _randomDirectionForNPC = world().FindObjectOfType<RandomDirectionForNPC>();
    _NPCSpeedInAnimator = engine::Animator::StringToHash("Speed");
}

bool NPC::Alive() const {
    // Without a detector the crewmember counts as alive and keeps walking.
    const PlayerKillDetector* d = _playerKillDetector.get();
    return !d || d->isAlive;
}

void NPC::FixedUpdate() {
    if (!Alive()) return;
    const engine::Vector3 position = transform().position();
    engine::GameObject* destination = movePositionTransform.get();
    engine::NavMeshAgent* agent = _navMeshAgent.get();

    bool standing = false;
    bool canWait = true;
    if (!destination) {
        // No task point to go to: stand, and never count it as a finished walk.
        if (agent && agent->hasPath()) agent->ResetPath();
        standing = true;
        canWait = false;
    } else {
        // Aiming at its own position makes a stopped crewmember pass the standing test below, so a
        // stop starts the same wait as an arrival.
        engine::Vector3 goal = _StopNPC ? position : destination->transform().position();
        if (agent) {
            agent->SetDestination(goal);
            // Measure against the destination the agent holds, in case it differs from the one
            // just requested.
            goal = agent->destination();
        }
        // Height is left out, so a difference in y cannot prevent arrival. Offsets of 0.03 and
        // 0.03 give about 0.042, within the default tolerance of 0.05.
        float dx = goal.x - position.x, dz = goal.z - position.z;
        standing = std::sqrt(dx * dx + dz * dz) <= arrivalTolerance;
    }

    if (standing) {
        _CurrentNPCSpeed = 0;
        if (check && canWait) {
            wait_ = StartRoutine(TimeForTask(kWaitSeconds));
            check = false;
        }
    } else {
        check = true;
        _CurrentNPCSpeed = kWalkingSpeed;
    }
    if (engine::Animator* a = _animator.get()) a->SetFloat(_NPCSpeedInAnimator, _CurrentNPCSpeed);
}

engine::Routine NPC::TimeForTask(float seconds) {
    co_await engine::Seconds(seconds);
    engine::Log::Info("MadeTask = true;", this);
    NewTask();
    // Releases a stop caused by crowding, which a crewmember's exit does not clear; a door still
    // touching sets it again through `Touching`.
    _StopNPC = false;
}

void NPC::NewTask() {
    RandomDirectionForNPC* directions = _randomDirectionForNPC.get();
    const engine::GameObject* current = movePositionTransform.get();
    bool other = false;
    if (directions)
        for (const auto& point : directions->ListOfDirectionPoints)
            if (point && point.get() != current) other = true;
    // The drawing loop below ends only on a non-empty point other than the current one, so one
    // must exist before it starts. A missing directions object also returns here, which keeps the
    // pointer valid afterwards.
    if (!other) {
        if (!warnedFewPoints_)
            engine::Log::Warning(
                "NewTask: no task point other than the current one; keeping the current point",
                this);
        warnedFewPoints_ = true;
        return;
    }
    const auto& points = directions->ListOfDirectionPoints;
    for (;;) {
        const auto& point = points[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(points.size())))];
        if (point && point.get() != current) {
            movePositionTransform = point;
            return;
        }
    }
}

void NPC::OnDisable() {
    // Hiding stops the wait's routine; without this the crewmember would stand for ever.
    check = true;
}

void NPC::OnTriggerStay(engine::Collider& other) {
    Touching(other.gameObject());
}
void NPC::OnTriggerExit(engine::Collider& other) {
    Left(other.gameObject());
}
void NPC::OnCollisionStay(const engine::Collision& collision) {
    Touching(collision.gameObject());
}
void NPC::OnCollisionExit(const engine::Collision& collision) {
    Left(collision.gameObject());
}

// Shared by trigger and solid contacts. Touching a crewmember 1.5 from the goal stops this one; at
// 5 away it walks on.
void NPC::Touching(const engine::GameObject& other) {
    if (other.CompareTag("Crewmember")) {
        const engine::GameObject* destination = movePositionTransform.get();
        if (destination && engine::Vector3::Distance(destination->transform().position(),
                                                     transform().position()) < kCrowdDistance)
            _StopNPC = true;
    } else if (other.CompareTag("Door")) {
        _StopNPC = true;
    }
}

void NPC::Left(const engine::GameObject& other) {
    if (other.CompareTag("Door")) _StopNPC = false;
}

}  // namespace hunt
