#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hunt {

/// An object of the end screen that keeps whatever state the scene gives it.
class GoldenPass : public engine::Component {
public:
    engine::Ref<engine::GameObject> _goldenPass;

protected:
    void Start() override {}
};

}  // namespace hunt
