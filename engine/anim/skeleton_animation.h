#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/clip_playback.h"
#include "engine/anim/skeleton.h"
#include "engine/base/object.h"
#include "engine/object/component.h"

namespace engine {

/// A skinned figure: a `Skeleton` that wears one skin of `skeletonData` and an `AnimationState`
/// that poses it, drawn on a child object "Figure" that the component makes for it.
///
/// Set `skeletonData` (and optionally `initialSkinName` and a starting animation) in the builder;
/// they are read once, at `Awake` (or by `Initialize`). The figure is drawn then, in the starting
/// skin, by `SkeletonData::draw`, and drawn anew on a fresh "Figure" whenever `SetSkin` changes
/// the skin (the old child is destroyed at once, so hold no handle to it across a change).
///
/// The animation state advances in this component's `Update` by scaled game time (real time
/// with `unscaledTime`), and the pose is applied to "Figure" in `LateUpdate`,
/// so an animation set during `Update` shows in the same frame. Deactivation or disabling pauses
/// the animations where they are. Unknown skin or animation names warn and change nothing (see
/// `Skeleton` and `AnimationState`). Main thread only.
class SkeletonAnimation : public Component {
public:
    static constexpr const char* kFigureName = "Figure";

    std::shared_ptr<const SkeletonData> skeletonData;
    /// Empty: the data's default skin.
    std::string initialSkinName;
    /// Set on track 0 at `Awake` when not empty.
    std::string animationName;
    bool loop = false;
    /// Real time instead of game time (the speed is `animationState().timeScale`).
    bool unscaledTime = false;

    /// Reads `data` now (as `Awake` reads `skeletonData`): the skeleton, the state and the figure
    /// start over.
    void Initialize(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return skeleton_.data() != nullptr; }

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& animationState() { return state_; }
    const AnimationState& animationState() const { return state_; }

    /// Shorthands for `skeleton().SetSkin` and `animationState().SetAnimation`.
    bool SetSkin(std::string_view skinName) { return skeleton_.SetSkin(skinName); }
    const TrackEntry* SetAnimation(int trackIndex, std::string_view name, bool loopIt) {
        return state_.SetAnimation(trackIndex, name, loopIt);
    }

    /// The child that carries the drawing, or nullptr before the first draw.
    GameObject* figure() const { return figure_.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Redraw();

    Skeleton skeleton_;
    AnimationState state_;
    Ref<GameObject> figure_;
    detail::FrameClock clock_;
};

}  // namespace engine
