#pragma once

#include <array>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/base/math.h"
#include "engine/engine.h"
#include "engine/tween/tween.h"

namespace box_sort {

/// One figure of the puzzle: a skinned crewmate (`_animation`) whose colour is a skin chosen by its
/// colour id, moving between boxes with tweened motions. Every motion is a new sequence started at
/// once; one still running on the figure goes on beside it. Without a skinned figure the skin and
/// animation calls are skipped.
class Imposter : public engine::Component {
public:
    /// The animations, set on track 0 without looping, named exactly so.
    static constexpr const char* kPick = "Pick Acion_test";
    static constexpr const char* kFall = "Fall";
    static constexpr const char* kIdle = "Idle";

    /// Skin name per colour id.
    static constexpr std::array<const char*, 10> skinList = {
        "Yellow", "Blue", "Green", "Orange", "Pink", "Purple", "Red", "White", "Black", "Brown"};
    /// The tint of each skin, for the figure's drawing.
    static engine::Color SkinColor(int id);

    int id = 0;
    engine::Vector3 toptarget;
    /// Draws the figure; its animation state plays the named animations.
    engine::Ref<engine::SkeletonAnimation> _animation;
    engine::Sequence _sequence;

    const engine::Vector3& Toptarget() const { return toptarget; }
    void SetToptarget(const engine::Vector3& point) { toptarget = point; }

    /// Stores `id` and sets the skeleton's skin to entry `id` of `skinList` (an id outside the
    /// list keeps the skin; `isStand` is not used).
    void SetUp(int id, bool isStand);
    /// Moves to `toptarget` in `fixTime` seconds (`startTime` is not used).
    void MoveToTop(float startTime, float fixTime);
    /// Moves back to its slot in `fixTime` seconds and plays "Fall".
    void BackIntoPosition(float startTime, float fixTime);
    /// Up to `toptarget` in `startTime` s, a jump to `target1`, "Fall", down to `target2` in
    /// `fixTime` s, "Idle".
    void MoveToTarget(float startTime, const engine::Vector3& target1,
                      const engine::Vector3& target2, float fixTime);

    /// Sets `name` on track 0 of the figure's animation state without looping.
    void PlayAnimation(const std::string& name);
    /// The skin worn and the animation on track 0; empty when there is none.
    std::string skinName() const;
    std::string animationName() const;

    /// How high the drawing ("Figure") stands in its slot, lifted and at rest.
    static constexpr float kLift = 0.9f;
    static constexpr float kRest = -0.1f;
};

}  // namespace box_sort
