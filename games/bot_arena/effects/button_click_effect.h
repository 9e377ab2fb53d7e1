#pragma once

#include <cstdint>

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// A button's pop when it comes up: it starts at 0.8 of its size, grows to 1.1 and settles back
/// at its own size, then removes itself.
///
/// When it starts: `start_x` = the local x scale, the scale shrinks to 0.8 times itself and
/// `speed` = 1.5. Each frame, with s the x scale as the frame finds it: growing (`step` 0), all
/// three scale components become s + frame time x `speed`, until s is found above 1.1 x
/// `start_x`: then the scale is set uniformly to that and shrinking begins (`step` 1); shrinking,
/// they become s - frame time x `speed` until s is found below `start_x`: then the scale is set
/// uniformly to `start_x` and the component is destroyed (at the end of the frame).
class ButtonClickEffect : public engine::Component {
public:
    float timer = 0;
    float speed = 0;
    /// The x scale at start.
    float start_x = 0;
    /// 0 growing, 1 shrinking.
    std::int32_t step = 0;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
