#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/base/object.h"

namespace engine {

class Component;
class GameObject;

/// The receivers of the events that one animator or animation player raises on its object.
///
/// A component that wants an event with its arguments registers a handler here by function name
/// (usually in its `Awake`, on the animator of its own object); the handler is dropped once that
/// component is destroyed. An event also reaches the handlers that components registered with
/// `Component::RegisterMessage` for the same name, so an event without arguments can be answered
/// like any message, in any order of creation. Handlers run on the main thread, in registration
/// order, then the message handlers in component order; they may set parameters, play states,
/// register or remove handlers, deactivate or destroy the object. One that throws is logged and the
/// others still run.
/// Refused inside a handler (it runs within the frame): `World::Step`, its `Run...` loops,
/// `LoadSceneNow` and `SetBuildList` (logged, nothing done).
class AnimationEventHandlers {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    /// Returns an id for `Remove`.
    int Add(std::string functionName, const Component& owner, Handler handler);
    void Remove(int id);
    /// Handlers still registered under `functionName` whose owners live.
    int Count(std::string_view functionName) const;

    /// Delivers `e` to the components of `target` (nothing when `target` is inactive). An event
    /// that no handler answers is logged as an error, naming the object.
    bool Dispatch(GameObject& target, const AnimationEvent& e);

private:
    struct Entry {
        int id;
        std::string functionName;
        std::shared_ptr<LifeToken> owner;
        Handler handler;
        bool removed = false;
    };
    static bool Live(const Entry& e) { return !e.removed && e.owner && e.owner->alive; }

    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
    int dispatching_ = 0;
};

}  // namespace engine
