#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "games/box_sort/template/event_id.h"
#include "games/box_sort/template/singleton_mono.h"

namespace game_template {

/// One registered callback. Listeners are compared by identity: keep the handle that
/// `MakeListener` gives to remove it again.
struct EventListener {
    std::function<void(engine::Component* sender, const std::any& param)> callback;
    /// The component the callback belongs to, if any; `RemoveRedundancies` drops the listener
    /// once it is gone.
    engine::Ref<engine::Component> target;
    bool hasTarget = false;
};
using Listener = std::shared_ptr<const EventListener>;

/// A listener calling `callback`, owned by `target` when one is given.
Listener MakeListener(std::function<void(engine::Component*, const std::any&)> callback,
                      engine::Component* target = nullptr);

/// The event hub: listeners per `EventID`, called in registration order.
///
/// `PostEvent` walks the event's list by position, up to the count it had when the post began,
/// and calls each listener with the sender and the parameter. A listener may register, remove
/// (itself or others) and post from inside its call: the list is read again at every step and the
/// walk ends at its end, so removed listeners are not called and ones added meanwhile fill the
/// positions left, up to that count. A listener that throws is logged as an error and removed for
/// good; the others are still called. A listener registered twice is called twice.
class EventDispatcher : public SingletonMono<EventDispatcher> {
public:
    void RegisterListener(EventID eventID, const Listener& callback);
    void PostEvent(EventID eventID, engine::Component* sender, const std::any& param);
    /// Removes the first registration of `callback`; an event left without listeners loses its
    /// entry.
    void RemoveListener(EventID eventID, const Listener& callback);
    void ClearAllListener();
    /// The number of events that have listeners.
    int ListenerCount() const { return static_cast<int>(_listenersDict.size()); }
    /// Drops listeners whose target component is gone, and events left without listeners.
    void RemoveRedundancies();

private:
    std::map<EventID, std::vector<Listener>> _listenersDict;
};

/// The hub's calls on any component; they go to `EventDispatcher::Instance()`.
class EventDispatcherExtension {
public:
    /// `sender` is not used.
    static void RegisterListener(engine::Component* sender, EventID eventID,
                                 const Listener& callback);
    static void PostEvent(engine::Component* sender, EventID eventID, const std::any& param);
    static void PostEvent(engine::Component* sender, EventID eventID);
};

}  // namespace game_template
