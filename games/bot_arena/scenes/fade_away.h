#pragma once

#include "engine/object/component.h"

namespace bot_arena {

/// A short effect that grows by `grow` per second while its shapes fade, and goes after
/// `lifetime` seconds of game time.
class FadeAway : public engine::Component {
public:
    float lifetime = 0.6f;
    float grow = 1.5f;

protected:
    void Update() override;

private:
    float age_ = 0;
};

}  // namespace bot_arena
