#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/image.h"

namespace pet {

/// The music toggle. Not stored: every opening of the scene starts with the music on.
class SoundBackground : public engine::Component {
public:
    /// Kept for the scene's wiring; the toggle does not read them.
    engine::Ref<engine::Component> _spawnerCoin;
    engine::Ref<engine::Component> _avatarAnimation;
    engine::Ref<engine::Image> SoundImg;
    /// The toggle's two pictures (sprite names).
    std::string SoundOff = "sound_off";
    std::string SoundOn = "sound_on";
    bool mute = false;

    /// The toggle's tap: the board's music to 0 (muted) or back to 0.3.
    void SoundOffOn();
};

}  // namespace pet
