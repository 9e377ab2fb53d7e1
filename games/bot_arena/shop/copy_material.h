#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace Minigames::Skarnvale::Scripts {

/// When it starts, its object's shape takes the colour of the shape on `fromMaterial`; then it
/// removes itself. Either shape missing: nothing changes.
class CopyMaterial : public engine::Component {
public:
    engine::Ref<engine::GameObject> fromMaterial;

protected:
    void Start() override;
};

}  // namespace Minigames::Skarnvale::Scripts
