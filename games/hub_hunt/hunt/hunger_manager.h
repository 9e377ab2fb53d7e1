#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/routine.h"
#include "engine/ui/image.h"

namespace hunt {

/// The hunger display: each time its object is shown it lowers the pet's eat need by
/// `MinusHungerFloat` (the profile is saved) and runs `_countHungerImage`'s fill from the old
/// need down to the old need less that amount over `transitionDuration` (3) seconds of game
/// time, one step a frame. The image clamps what it shows, so an end below 0 shows as empty while
/// the profile keeps its floor of 0.01. Hiding the display stops the animation where it is.
class HungerManager : public engine::Component {
public:
    static constexpr float kTransitionSeconds = 3;

    engine::Ref<engine::Image> _countHungerImage;
    float transitionDuration = kTransitionSeconds;
    /// Taken from the eat need by one showing, set in the scene.
    float MinusHungerFloat = 0;

    /// Without a loaded profile nothing changes (the profile holder logs why).
    void MinusHungerValue(float value);

protected:
    void OnEnable() override;

private:
    engine::Routine Animate(float from, float to);
    void Fill(float amount);
};

}  // namespace hunt
