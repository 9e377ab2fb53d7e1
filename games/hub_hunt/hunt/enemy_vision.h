#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/routine.h"

namespace engine {
class World;
}

namespace hunt {

class NPC;

/// A crewmember's sight (on every crewmember). It holds the list of bodies this crewmember looks
/// for: every kill appends its body while this crewmember lives, in kill order, and nothing ever
/// removes one, so a crewmember that lived through the round holds one entry per kill (the win
/// check counts them).
///
/// Each fixed step it tests every body of the list that is not reported yet: one closer than
/// `distance` and hit first by a ray of the fan is seen and becomes the crewmember's destination
/// (the last seen in list order wins); one seen within 2 is found. The first find of a body marks
/// it reported, shows `DecisionPanel` and calls `PlayerCloseToBody`; later steps skip it, so a
/// body opens the vote once. The vision keeps running on a body (its own list is still searched).
class EnemyVision : public engine::Component {
public:
    static constexpr float kFoundDistance = 2;
    static constexpr float kCaughtDistance = 2;
    static constexpr float kSuspectDistance = 7;
    static constexpr float kRollAtLeast = 0.4f;
    static constexpr float kHideDelay = 0.5f;

    /// Ray angles of the fan (every angle but 0 on both sides).
    std::int32_t rays = 8;
    /// Sight distance and ray length.
    std::int32_t distance = 33;
    /// The fan's spread in degrees; the outermost rays lie at angle * (rays - 1) / rays.
    float angle = 40;
    /// World-space offset of the rays' origin from the crewmember (not turned with it).
    engine::Vector3 offset;
    /// The bodies to look for, in kill order.
    std::vector<engine::Ref<engine::GameObject>> target;
    /// The decision panel of the round (carrying `Decision_Script`), set in the scene.
    engine::Ref<engine::GameObject> DecisionPanel;

    NPC* npc() const { return _npcScript.get(); }

    /// Whether a ray of the fan hits first the body at `_targetCount`.
    bool RayToScan();
    /// One ray from the position plus `offset` along the world direction `dir`, `distance`
    /// long: true when the first collider it meets belongs to the body being tested. Draws a
    /// debug line (red: nothing hit, green: the body, blue: something else).
    bool GetRaycast(const engine::Vector3& dir);
    /// The imposter check and the decision for the body at `_foundBodyNumber`: an imposter shown
    /// within 2 sets `Survive` false; shown within 7, a roll of at least 0.4 sets it true (below,
    /// it is left). Then `MakeADicision`, and the body is hidden and the crew re-tasked 0.5 s
    /// later.
    void PlayerCloseToBody();
    /// `NPC::NewTask` on every active object tagged "Crewmember" of `world`.
    static void ChengeDirectionAfterBodyWasFound(engine::World& world);
    /// Waits `seconds`, hides `body` and re-tasks the crew. Holds only its arguments, so it may
    /// run on any component; the vision starts it on one the vote does not hide.
    static engine::Routine WaitAndNewTask(float seconds, engine::Ref<engine::GameObject> body,
                                          engine::World* world);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<NPC> _npcScript;
    std::int32_t _targetCount = 0;
    std::int32_t _foundBodyNumber = 0;
};

}  // namespace hunt
