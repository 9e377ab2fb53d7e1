#pragma once

#include <cstdint>

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// The kill-streak label's pop and pulse: the label pops from nothing to 0.21 of its size at 5
/// per second, then pulses between 0.2 and 0.21 at 0.1 per second, and after 4.5 s its text is
/// emptied and the component removes itself. Fighters add it to the label at a kill unless it
/// already has one.
///
/// When it starts: `zoomSpeed` = 0.1, `startSpeed` = 5; the local scale is set to 0.2 and read
/// back into `sc` and `startSc`; `speed` = `startSpeed` (0.3 if that is 0); `scale` = 1.05 if it
/// is 0; then `sc` = 0.01, `step` = 1 and the scale becomes (0, 0, 0).
///
/// Each frame: `timerEnd` grows by the frame time; above 4.5 s the object's text label (if any)
/// is emptied and the component is destroyed (at the end of the frame), and nothing else moves.
/// Otherwise one phase runs: shrinking (`step` 1) lowers `sc` by frame time x `speed` and sets
/// the scale (sc, sc, 1); once `sc` < `startSc`, `step` = 0 and `trig` + 1, and from the second
/// time on `speed` = `zoomSpeed`. Growing (`step` 0) raises `sc` the same way; once `sc` >
/// `startSc` x `scale`, `step` = 1.
class ScaleZfromZeroUI : public engine::Component {
public:
    float sc = 0;
    float startSc = 0;
    float speed = 0;
    std::int32_t step = 0;
    std::int32_t trig = 0;
    float scale = 0;
    float zoomSpeed = 0;
    float startSpeed = 0;
    float timerEnd = 0;

protected:
    void Start() override;
    void Update() override;

private:
    bool ending_ = false;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
