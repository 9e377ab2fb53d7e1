/*
 * Turns a sound's place relative to the listener into a left and a right gain: Hear passes its own
 * transform and distances to HearFrom, which pans by direction and then scales both ears by one
 * loudness.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/object/transform.h"

namespace engine {

StereoGain AudioListener::Pan(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    return {std::min(1.0f, 1 - pan), std::min(1.0f, 1 + pan)};
}

StereoGain AudioListener::HearFrom(const Vector3& at, const Vector3& right, const Vector3& position,
                                   float minDistance, float maxDistance) {
    const Vector3 offset = position - at;
    const float distance = offset.magnitude();
    StereoGain g = Pan(Vector3::Dot(offset.normalized(), right.normalized()));
    float loudness = 1;
    if (distance > minDistance && distance > 0) loudness = std::max(0.0f, minDistance) / distance;
    if (maxDistance > 0) {
        // With maxDistance 80 the fade starts at 64, so at 72 the loudness is multiplied by (80 -
        // 72) / (80 - 64) = 0.5, on top of the falloff above.
        const float fadeFrom = 0.8f * maxDistance;
        if (distance >= maxDistance)
            loudness = 0;
        else if (distance > fadeFrom)
            loudness *= (maxDistance - distance) / (maxDistance - fadeFrom);
    }
    return {g.left * loudness, g.right * loudness};
}

StereoGain AudioListener::Hear(const Vector3& position) const {
    return HearFrom(transform().position(), transform().right(), position, minDistance,
                    maxDistance);
}

}  // namespace engine
