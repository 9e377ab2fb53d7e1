/*
 * Interpolates keyframed vectors and attaches them to clips as sampling functions that write to a
 * transform. PoseCurve sorts its keys once so that Evaluate can use a binary search. The public
 * helpers choose the transform field and leave the rest to Animate, which chains each new curve
 * behind the clip's existing pose.
 */
#include "engine/anim/pose_curve.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace engine {

PoseCurve::PoseCurve(std::vector<PoseKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
}

Vector3 PoseCurve::Evaluate(float time) const {
    if (keys_.empty()) return Vector3::zero();
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The last key at or before `time`, so a jump (two keys at one time) takes the later value.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const PoseKey& k) { return t < k.time; });
    // For a time strictly between the first and last keys, the search can return neither begin nor
    // end, so both neighbours exist.
    const PoseKey& b = *after;
    const PoseKey& a = *(after - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    return Vector3::Lerp(a.value, b.value, (time - a.time) / span);
}

namespace {

using Field = Vector3 Transform::*;

AnimationClip& Animate(AnimationClip& clip, std::vector<PoseKey> keys, Field field) {
    // Without this return, an empty curve would evaluate to zero and overwrite the field.
    if (keys.empty()) return clip;
    // Copies of the sampling function share this one immutable curve.
    auto curve = std::make_shared<const PoseCurve>(std::move(keys));
    auto before = std::move(clip.sample);
    clip.sample = [curve, before = std::move(before), field](GameObject& target, float time,
                                                             float weight) {
        if (before) before(target, time, weight);
        Vector3& value = target.transform().*field;
        Vector3 pose = curve->Evaluate(time);
        // The field is read after the earlier pose has run, so blending builds on its result: from
        // 0 toward 4 at weight 0.25 gives 1.
        value = weight >= 1 ? pose : Vector3::Lerp(value, pose, weight);
    };
    return clip;
}

}  // namespace

AnimationClip& AnimateLocalScale(AnimationClip& clip, std::vector<PoseKey> keys) {
    return Animate(clip, std::move(keys), &Transform::localScale);
}

AnimationClip& AnimateLocalPosition(AnimationClip& clip, std::vector<PoseKey> keys) {
    return Animate(clip, std::move(keys), &Transform::localPosition);
}

AnimationClip AnimateLocalScale(AnimationClip&& clip, std::vector<PoseKey> keys) {
    // A named rvalue reference is an lvalue, so this picks the reference overload and does not
    // recurse.
    AnimateLocalScale(clip, std::move(keys));
    return std::move(clip);
}

AnimationClip AnimateLocalPosition(AnimationClip&& clip, std::vector<PoseKey> keys) {
    AnimateLocalPosition(clip, std::move(keys));
    return std::move(clip);
}

AnimationClip ScaleClip(std::string name, float length, Vector3 from, Vector3 to) {
    // From 0 to 1 over 0.2 seconds, the scale at 0.05 is 0.25.
    return AnimateLocalScale(AnimationClip(std::move(name), length), {{0, from}, {length, to}});
}

}  // namespace engine
