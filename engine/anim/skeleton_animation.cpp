/*
 * Connects a skeleton and an animation state to a child object that shows them. Initialize resets
 * both and draws the figure; after that Update advances time, LateUpdate applies the pose, and a
 * skin change calls Redraw through the skeleton's callback.
 */
#include "engine/anim/skeleton_animation.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    skeletonData = std::move(data);
    skeleton_.Reset(skeletonData, this);
    state_.Reset(skeletonData, this);
    if (!skeletonData) {
        Redraw();
        return;
    }
    if (!initialSkinName.empty()) skeleton_.SetSkin(initialSkinName);
    // On the first initialisation this is hooked up after the initial skin is chosen, so the
    // figure is drawn once, by the call below.
    skeleton_.changed_ = [this] { Redraw(); };
    Redraw();
    if (!animationName.empty()) state_.SetAnimation(0, animationName, loop);
}

void SkeletonAnimation::Awake() {
    if (skeletonData) Initialize(skeletonData);
}

void SkeletonAnimation::OnEnable() {
    // Drops the old reference time, so time spent disabled does not count as one large step.
    clock_.Reset();
}

void SkeletonAnimation::Update() {
    state_.Update(clock_.Advance(world().time(), unscaledTime));
}

void SkeletonAnimation::LateUpdate() {
    if (GameObject* f = figure_.get()) state_.Apply(*f);
}

void SkeletonAnimation::Redraw() {
    if (GameObject* old = figure_.get()) world().DestroyImmediate(old);
    figure_ = nullptr;
    const SkeletonSkin* skin = skeleton_.skin();
    if (!skeletonData || !skin) return;
    GameObject* f = world().CreateObject(kFigureName, &transform());
    f->SetLayer(gameObject().layer());
    figure_ = f;
    if (skeletonData->draw) {
        try {
            skeletonData->draw(*f, *skin);
        } catch (const std::exception& ex) {
            Log::Error(fmt::format("Exception drawing skeleton {} in skin {}: {}",
                                   skeletonData->name, skin->name, ex.what()),
                       this);
        }
    }
    // Poses the new figure at once instead of waiting for LateUpdate. The handle is read again
    // because draw ran outside code that may have replaced the figure.
    if (GameObject* again = figure_.get()) state_.Apply(*again);
}

}  // namespace engine
