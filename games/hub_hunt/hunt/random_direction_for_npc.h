#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hunt {

class NPC;

/// The round's list of task points and of its crew (one per round scene). When it starts it
/// gives every crewmember of `NPCCharacters`, in list order, a first task point drawn uniformly
/// from `ListOfDirectionPoints` (several may draw the same one); with no points it does nothing.
/// The count of `NPCCharacters` is the crew size of the win check, so it lists exactly the
/// round's crewmembers.
class RandomDirectionForNPC : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> ListOfDirectionPoints;
    std::vector<engine::Ref<NPC>> NPCCharacters;

protected:
    void Start() override;
};

}  // namespace hunt
