/*
 * Finds skins and motions by exact name, returning the first match or null, and combines up to
 * three curves into one pose function.
 */
#include "engine/anim/skeleton_data.h"

#include <utility>

#include "engine/object/game_object.h"

namespace engine {

const SkeletonSkin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const SkeletonSkin& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

const SkeletonMotion* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const SkeletonMotion& m : animations)
        if (m.name == animationName) return &m;
    return nullptr;
}

std::function<void(GameObject&, float)> CurvePose(PoseCurve position, PoseCurve scale,
                                                  PoseCurve eulerAngles) {
    // The curves are moved into the function, so it does not depend on the caller's copies.
    return [position = std::move(position), scale = std::move(scale),
            eulerAngles = std::move(eulerAngles)](GameObject& figure, float time) {
        Transform& t = figure.transform();
        // Empty curves must be skipped because they evaluate to zero, which would, for example,
        // collapse the scale.
        if (!position.empty()) t.localPosition = position.Evaluate(time);
        if (!scale.empty()) t.localScale = scale.Evaluate(time);
        if (!eulerAngles.empty()) t.localRotation = Quaternion::Euler(eulerAngles.Evaluate(time));
    };
}

}  // namespace engine
