#pragma once

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// The pickup banner's rise and fall: the banner opens to its full height 0.2 in 0.25 s, stays
/// until 3 s and closes again in 0.25 s, and then the component removes itself. The fighters add
/// it to the banner when a pickup is taken; while one runs, `Restart` starts it over.
///
/// When it starts: `speed` = 0.8; `x` and `z` = the local x and z scale, `y` = 0, and the scale
/// becomes (`x`, 0, `z`). Each frame: `timer` grows by the frame time; up to 3 s `y` becomes the
/// smaller of `y` + frame time x `speed` and 0.2; after 3 s `y` falls by frame time x `speed`,
/// and once it is below 0 it is set to 0 and the component is destroyed (at the end of the
/// frame); the scale becomes (`x`, `y`, `z`).
class textInfo : public engine::Component {
public:
    float timer = 0;
    float speed = 0;
    float x = 0;
    float y = 0;
    float z = 0;

    /// Shows the banner afresh for a new pickup: back to no height, the 3 s counted again, the
    /// widths kept. Before the component started, or after it ended, it does nothing (a new
    /// banner then needs a new component).
    void Restart();
    /// The component is closing for good (it ran its course); a new banner needs a new one.
    bool ended() const { return ended_; }

protected:
    void Start() override;
    void Update() override;

private:
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
