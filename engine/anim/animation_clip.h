#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// Which clip raised an animation event, and how much it counted at that moment: 1 for a clip
/// playing alone, less while it is blended with others (a blend tree or a cross-fade).
struct AnimatorClipInfo {
    std::string clipName;
    float weight = 1;
};

/// A call that a clip makes on the components of its object when its playing time passes `time`
/// (seconds into the clip). The handler named `functionName` receives a copy with
/// `animatorClipInfo` filled in; the three arguments are whatever the scene builder set.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    AnimatorClipInfo animatorClipInfo;
};

/// A clip as the scene builders describe it: a name, a length, whether it loops, its events and
/// an optional pose function.
///
/// `sample` runs on the main thread each frame the clip plays with a weight above 0, with the
/// clip's time in seconds (wrapped for a loop, held at `length` once a single pass is over) and
/// its weight, before that frame's events. It may move or change the object; it must not destroy
/// it. Headless tests usually leave it empty.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    /// In any order; they fire in time order (equal times in the order listed).
    std::vector<AnimationEvent> events;
    std::function<void(GameObject& target, float time, float weight)> sample;

    AnimationClip() = default;
    AnimationClip(std::string name_, float length_, bool loop_ = false)
        : name(std::move(name_)), length(length_), loop(loop_) {}

    /// Builder helpers; they return the clip so calls chain inside a scene builder.
    AnimationClip& AddEvent(float time, std::string functionName) {
        AnimationEvent e;
        e.time = time;
        e.functionName = std::move(functionName);
        events.push_back(std::move(e));
        return *this;
    }
    AnimationClip& AddEvent(AnimationEvent e) {
        events.push_back(std::move(e));
        return *this;
    }
};

}  // namespace engine
