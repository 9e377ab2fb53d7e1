#pragma once

#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/base/math.h"

namespace engine {

/// One key of a pose curve: the value the curve holds `time` seconds into the clip.
struct PoseKey {
    float time = 0;
    Vector3 value;
};

/// A keyframed 3D value: linear between keys, the first key's value before it and the last
/// key's after it. Keys are sorted by time when the curve is made (equal times keep their order,
/// so two keys at one time make a jump). An empty curve has no value and changes nothing.
class PoseCurve {
public:
    PoseCurve() = default;
    explicit PoseCurve(std::vector<PoseKey> keys);

    bool empty() const { return keys_.empty(); }
    const std::vector<PoseKey>& keys() const { return keys_; }
    /// The value at `time`; a zero vector for an empty curve.
    Vector3 Evaluate(float time) const;
    /// The time of the last key (0 for an empty curve).
    float Duration() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    std::vector<PoseKey> keys_;
};

/// Builder helpers that give a clip a pose from keyframed curves, so a scene builder writes a
/// pop-in or a small action clip in one line:
///
///     AnimateLocalScale(AnimationClip("ScaleShowFast", 0.2f), {{0, Vector3::zero()},
///                                                              {0.2f, Vector3::one()}});
///
/// Each helper adds to the clip's `sample` function (a pose set before is kept and runs first),
/// so a clip may move and scale at once. While the clip plays with a weight below 1 (a blend or a
/// cross-fade) the object's current value is moved only that fraction toward the curve's.
/// Sampling happens on the main thread in the clip's player; the curves are copied into the clip.
/// An empty key list leaves the clip as it was.
AnimationClip& AnimateLocalScale(AnimationClip& clip, std::vector<PoseKey> keys);
AnimationClip& AnimateLocalPosition(AnimationClip& clip, std::vector<PoseKey> keys);
/// The same on a clip taken by value, for a clip made in place.
AnimationClip AnimateLocalScale(AnimationClip&& clip, std::vector<PoseKey> keys);
AnimationClip AnimateLocalPosition(AnimationClip&& clip, std::vector<PoseKey> keys);

/// A single-pass clip named `name` whose local scale runs from `from` to `to` in `length`
/// seconds ("ScaleShowFast": 0 to 1).
AnimationClip ScaleClip(std::string name, float length, Vector3 from, Vector3 to);

}  // namespace engine
