#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hunt {

/// A mask that hides `glases` while it is shown and shows them again when it is hidden.
class FullMaskScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> glases;

protected:
    void OnEnable() override { Set(false); }
    void OnDisable() override { Set(true); }

private:
    void Set(bool shown) {
        if (engine::GameObject* g = glases.get()) g->SetActive(shown);
    }
};

}  // namespace hunt
