#pragma once

#include "engine/audio/mixer.h"
#include "engine/base/math.h"
#include "engine/object/component.h"

namespace engine {

/// Marks the object that hears the scene (usually the main camera). A sound placed in the world
/// is heard from here: it pans towards the side of the listener's right-hand axis it lies on
/// (by the angle it is heard at) and gets quieter beyond `minDistance`, falling as
/// `minDistance` / distance, fading out to silence from 80% of `maxDistance` to `maxDistance`.
class AudioListener : public Component {
public:
    float minDistance = 12;
    float maxDistance = 80;

    /// The gains of a sound at `position` heard from here now.
    StereoGain Hear(const Vector3& position) const;

    /// The same from a listener at `at` whose right-hand axis is `right`.
    static StereoGain HearFrom(const Vector3& at, const Vector3& right, const Vector3& position,
                               float minDistance, float maxDistance);
    /// Gains for a pan from -1 (all left) through 0 (both ears at full) to 1 (all right).
    static StereoGain Pan(float pan);
};

}  // namespace engine
