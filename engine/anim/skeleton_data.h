#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/pose_curve.h"
#include "engine/base/math.h"

namespace engine {

class GameObject;

/// One look of a skinned figure: a name and the tint its drawing takes.
struct SkeletonSkin {
    std::string name;
    Color tint = Color::white();
};

/// A named motion of a skinned figure, like an animator's clip: a length in seconds and a pose.
///
/// `pose` runs on the main thread with the figure's drawing object (see `SkeletonData::draw`) and
/// the entry's time in seconds (wrapped for a loop, held at `duration` once a single pass is
/// over). It may move, turn and scale that object and its children; it must not destroy them.
/// Empty: the figure keeps its setup pose.
struct SkeletonMotion {
    std::string name;
    float duration = 1;
    std::function<void(GameObject& figure, float time)> pose;
};

/// A pose from keyed curves: the drawing's local position, scale and Euler angles (degrees)
/// follow them at the entry's time; an empty curve leaves its value as it is.
std::function<void(GameObject& figure, float time)> CurvePose(PoseCurve position,
                                                              PoseCurve scale = {},
                                                              PoseCurve eulerAngles = {});

/// What a skinned figure is made of, shared by every figure that shows it (keep it alive while
/// they do; `SkeletonAnimation` holds it by a shared handle).
///
/// `draw` puts the figure's renderers on `figure`, a child object made for them, in the look of
/// `skin`; it runs when the figure first shows a skin and again, on a new child, whenever the skin
/// changes. It must not destroy anything. Empty: the figure draws nothing (headless tests).
struct SkeletonData {
    std::string name;
    /// Names are compared exactly, as written.
    std::vector<SkeletonSkin> skins;
    std::vector<SkeletonMotion> animations;
    /// The skin a figure starts in when it names none; empty: the first skin.
    std::string defaultSkin;
    std::function<void(GameObject& figure, const SkeletonSkin& skin)> draw;

    const SkeletonSkin* FindSkin(std::string_view skinName) const;
    const SkeletonMotion* FindAnimation(std::string_view animationName) const;
};

}  // namespace engine
