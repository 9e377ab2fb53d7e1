#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace hunt {

/// Makes one copy of a template when it starts, in this component's scene. It destroys nothing,
/// whatever its name says.
class InstanceandDestroy : public engine::Component {
public:
    /// The template, set in the scene.
    engine::Prefab spawnedObject;
    /// The copy made from it (empty until the start, or without a template).
    engine::Ref<engine::GameObject> spawned;

protected:
    void Start() override;
};

}  // namespace hunt
