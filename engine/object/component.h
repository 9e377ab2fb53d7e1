#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/object/routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class World;

/// Base of every behaviour. The world calls the hooks below from the main thread; every hook call
/// is guarded: an exception escaping it is logged at error level and the frame goes on.
///
/// Lifecycle (see world.h for the frame order):
/// - `Awake`: once, when the component is added to an object that is active in the hierarchy (at
///   the end of a scene or template build for components made by the builder, after the builder set
///   their fields), or else at the object's first activation.
/// - `OnEnable`: right after `Awake`, and whenever the component becomes enabled and active again.
/// - `Start`: once, before the component's first fixed step or `Update`, at the start of the first
///   frame that finds it enabled and active.
/// - `FixedUpdate` each fixed step, `Update` and `LateUpdate` each frame, while enabled and active.
/// - `OnDisable`: when disabled or deactivated, and before `OnDestroy` if enabled then.
/// - `OnDestroy`: when destroyed, if `Awake` ran.
/// - `OnApplicationPause(true/false)` and `OnApplicationQuit()`: on every awoken component of an
///   active object.
///
/// Refused inside every hook: `World::Step`, its `Run...` loops, `LoadSceneNow` and `SetBuildList`
/// (logged, nothing done).
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    /// Runs `OnEnable`/`OnDisable` when this changes whether the component is active and enabled.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    /// True from a `Destroy` call on this component, its object or any ancestor of its object (at
    /// the end of the frame or after a delay, counted from the call) until the destruction
    /// happens; false once destroyed.
    bool isQueuedForDeletion() const;

    std::string ObjectName() const override;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;

    /// Starts a routine owned by this component; the first step runs before this returns. On an
    /// inactive object nothing starts (a warning is logged) and the handle reads not running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    /// Stops every routine of this component (not of its other components).
    void StopAllRoutines();

    /// Calls `fn` once after `delay` seconds of game time, in the routines step. Invokes go on
    /// while the object is inactive or the component disabled, and end when it is destroyed.
    /// `name` groups invokes for `CancelInvoke(name)` and `IsInvoking(name)`. `fn` runs as a hook:
    /// `World::Step`, its `Run...` loops, `LoadSceneNow` and `SetBuildList` are refused inside it.
    void Invoke(std::function<void()> fn, double delay, std::string name = {});
    /// First call after `delay`, then every `rate` seconds (a rate of 0 or less calls once).
    void InvokeRepeating(std::function<void()> fn, double delay, double rate,
                         std::string name = {});
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    /// Answers `GameObject::SendMessage(method)` on this component's object, with or without a
    /// text (a plain handler ignores it).
    void RegisterMessage(std::string method, std::function<void()> handler);
    /// Answers `GameObject::SendMessage(method, text)`; a message without a text reaches it with
    /// "".
    void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool awakeQueued_ = false;
    int routineCount_ = 0;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool deletionQueued_ = false;
    bool destroyed_ = false;
    std::size_t slot_ = 0;  // index in the world's component list
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> messages_;
};

}  // namespace engine
