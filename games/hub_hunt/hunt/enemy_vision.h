#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace hunt {

class NPC;

/// A crewmember's sight (on every crewmember). For now it holds the list of bodies this
/// crewmember looks for: every kill appends its body while this crewmember lives, in kill order,
/// and nothing ever removes one, so a crewmember that lived through the round holds one entry per
/// kill (the win check counts them). The fan of rays that searches the list is not part of it yet.
class EnemyVision : public engine::Component {
public:
    /// Ray angles of the fan (every angle but 0 on both sides).
    std::int32_t rays = 8;
    /// Sight distance and ray length.
    std::int32_t distance = 33;
    /// The fan's spread in degrees.
    float angle = 40;
    /// World-space offset of the rays' origin from the crewmember.
    engine::Vector3 offset;
    /// The bodies to look for, in kill order.
    std::vector<engine::Ref<engine::GameObject>> target;
    /// The decision panel of the round, set in the scene.
    engine::Ref<engine::GameObject> DecisionPanel;

    NPC* npc() const { return _npcScript.get(); }

protected:
    void Start() override;

private:
    engine::Ref<NPC> _npcScript;
    std::int32_t _targetCount = 0;
    std::int32_t _foundBodyNumber = 0;
};

}  // namespace hunt
