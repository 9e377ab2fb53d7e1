/*
 * Makes the animator controller that takes the crewmember between the menu and the store. Its four
 * clips have no keyframes: one helper makes a function for each that works out the pose from the
 * time and moves the player and the camera's rig together. Each clip starts at the spot and view
 * where the one before it ended, so the states join without a jump. The two idle states wait for a
 * trigger, and the two runs move on by themselves when they end.
 */
#include "games/hub_hunt/scenes/hub_walk.h"

#include <cmath>
#include <utility>

namespace hub_hunt::hub_walk {

using namespace engine;

std::shared_ptr<AnimatorController> WalkController(Ref<GameObject> rig) {
    // The inner function copies everything it uses, because the clips outlive this call. Equal
    // start and end points give a standing pose, which is how the idle clips are made.
    auto pose = [rig](Vector3 from, Vector3 to, Vector3 viewFrom, Vector3 viewTo, float facing) {
        return [=](GameObject& player, float time, float) {
            // Eases in and out: at 0.4 s a quarter of the time has passed, but t is only about
            // 0.16.
            float t = Mathf::SmoothStep(0, 1, time / kWalkSeconds);
            Vector3 p = Vector3::Lerp(from, to, t);
            // A small hop per step while moving.
            if (from != to) p.z += 0.06f * std::fabs(std::sin(time * Mathf::PI * 2.5f));
            player.transform().localPosition = p;
            // A facing of -1 mirrors the figure for the way back; the menu's idle clip turns it
            // round again.
            player.transform().localScale = {facing, 1, 1};
            if (GameObject* r = rig.get())
                r->transform().localPosition = Vector3::Lerp(viewFrom, viewTo, t);
        };
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "HubPlayer";
    controller->AddTrigger("ToStore").AddTrigger("FromStore");

    AnimationClip idle("Idle", 2, true);
    idle.sample = pose(kMenuSpot, kMenuSpot, kMenuView, kMenuView, 1);
    AnimationClip toStore("RunToStore", kWalkSeconds);
    toStore.sample = pose(kMenuSpot, kStoreSpot, kMenuView, kStoreView, 1);
    // These times are the tops of the hops; a change to the hop's rate or to kWalkSeconds needs
    // new ones.
    for (float t : {0.2f, 0.6f, 1.0f, 1.4f}) toStore.AddEvent(t, "StepSound");
    toStore.AddEvent(1.2f, "BlockZoomForCam").AddEvent(kWalkSeconds, "AnimationRunToStoreEnd");
    AnimationClip storeIdle("StoreIdle", 2, true);
    storeIdle.sample = pose(kStoreSpot, kStoreSpot, kStoreView, kStoreView, 1);
    AnimationClip fromStore("RunFromStore", kWalkSeconds);
    fromStore.sample = pose(kStoreSpot, kMenuSpot, kStoreView, kMenuView, -1);
    fromStore.AddEvent(0.1f, "UnBlockZoomForCam");
    for (float t : {0.3f, 0.7f, 1.1f, 1.5f}) fromStore.AddEvent(t, "StepSound");
    fromStore.AddEvent(kWalkSeconds, "AnimationRunFROMStoreEnd");

    controller->AddState("Menu", std::move(idle))
        .AddTransition("RunToStore")
        .AddCondition(AnimatorCondition::Trigger("ToStore"));
    // No condition is set: the state is left once its clip has played through, after 1.6 s.
    controller->AddState("RunToStore", std::move(toStore)).AddTransition("Store").SetExitTime(1);
    controller->AddState("Store", std::move(storeIdle))
        .AddTransition("RunFromStore")
        .AddCondition(AnimatorCondition::Trigger("FromStore"));
    controller->AddState("RunFromStore", std::move(fromStore)).AddTransition("Menu").SetExitTime(1);
    controller->defaultState = "Menu";
    return controller;
}

}  // namespace hub_hunt::hub_walk
