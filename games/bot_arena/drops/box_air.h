#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace Minigames::Skarnvale::Scripts {

/// An air box: a crate under a parachute that falls from 60 units up onto its landing point,
/// over a shadow that grows on the ground, and opens into a pickup.
///
/// `SetItem` arms it with the round's item `num`, leaves the shadow on the ground where the box
/// was made and lifts the box 60 up. Each frame it falls by 15 x frame time (4 s from 60) and the
/// shadow's scale grows by 0.2 x frame time (0.8 at the landing). Below y = 0 it lands: at
/// (`x`, 0, `z`) the crate stops spinning and plays its opening, the round's item `item` is made
/// there under exactly the template's name (fighters know a pickup by it), the shadow and the
/// parachute go at once, the box 3 s later, this component at once, and the minimap ("map")
/// shows the pickup. The round manager is the object named "GameManager".
class BoxAir : public engine::Component {
public:
    std::int32_t item = 0;
    engine::Ref<engine::GameObject> parachute;
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::GameObject> shadow;
    float scales = 0;
    float x = 0;
    float z = 0;

    void SetItem(std::int32_t num);
    /// The pickup the landing made (empty before).
    engine::Ref<engine::GameObject> pickup;

protected:
    void Update() override;

private:
    void Land();
    bool landed_ = false;
};

}  // namespace Minigames::Skarnvale::Scripts
