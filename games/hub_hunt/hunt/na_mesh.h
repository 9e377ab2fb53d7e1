#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {
class NavMeshAgent;
}

namespace hunt {

/// Makes the navigation agent on its object follow `target`: each frame the agent's destination
/// is set to the target's position. The agent is taken when the component starts.
class NaMesh : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::NavMeshAgent> agent;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace hunt
