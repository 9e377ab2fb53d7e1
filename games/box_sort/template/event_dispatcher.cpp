/*
 * Keeps a list of shared listener handles per event and runs that list when the event is posted.
 * `RegisterListener` creates an entry only together with its first listener, and the removal paths
 * erase an entry they empty, so no event keeps an empty list and `ListenerCount` can simply count
 * entries. Callbacks may change the table while `PostEvent` runs, which is why it relies on a
 * position rather than an iterator across a call. The extension functions forward to the single
 * shared instance.
 */
#include "games/box_sort/template/event_dispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

namespace game_template {

Listener MakeListener(std::function<void(engine::Component*, const std::any&)> callback,
                      engine::Component* target) {
    auto listener = std::make_shared<EventListener>();
    listener->callback = std::move(callback);
    listener->target = target;
    // A null `target` alone could mean that none was given or that it has since been destroyed;
    // this flag tells the two apart, so `RemoveRedundancies` keeps listeners that never had a
    // target.
    listener->hasTarget = target != nullptr;
    return listener;
}

void EventDispatcher::RegisterListener(EventID eventID, const Listener& callback) {
    if (!callback) return;
    _listenersDict[eventID].push_back(callback);
}

void EventDispatcher::PostEvent(EventID eventID, engine::Component* sender, const std::any& param) {
    auto entry = _listenersDict.find(eventID);
    if (entry == _listenersDict.end()) return;
    std::size_t count = entry->second.size();
    std::size_t i = 0;
    while (i < count) {
        // A listener may have changed the table: look the list up again each step.
        entry = _listenersDict.find(eventID);
        if (entry == _listenersDict.end() || i >= entry->second.size()) return;
        // The copied handle keeps the listener and its callback alive even if the callback removes
        // itself from the list while running.
        Listener listener = entry->second[i];
        std::string failure;
        try {
            if (listener->callback) listener->callback(sender, param);
            ++i;
            continue;
        } catch (const std::exception& error) {
            failure = error.what();
        } catch (...) {
            failure = "unknown error";
        }
        engine::Log::Error("Listener of event " + std::to_string(static_cast<int>(eventID)) +
                           " failed and was removed: " + failure);
        entry = _listenersDict.find(eventID);
        if (entry == _listenersDict.end()) return;
        auto& list = entry->second;
        auto at = std::find(list.begin(), list.end(), listener);
        if (at == list.end()) {
            // It removed itself before failing; the next one sits at index i.
            --count;
            continue;
        }
        auto position = static_cast<std::size_t>(at - list.begin());
        // With A, B, C in the list and B failing at i = 1, the erase leaves A, C; i stays 1 and
        // the count drops to 2, so C runs next.
        list.erase(at);
        --count;
        // The next listener has moved down into index i when the removed one sat at or before it.
        if (position > i) ++i;
        if (list.empty()) {
            _listenersDict.erase(entry);
            return;
        }
    }
}

void EventDispatcher::RemoveListener(EventID eventID, const Listener& callback) {
    auto entry = _listenersDict.find(eventID);
    if (entry == _listenersDict.end()) return;
    auto& list = entry->second;
    auto at = std::find(list.begin(), list.end(), callback);
    if (at == list.end()) return;
    list.erase(at);
    if (list.empty()) _listenersDict.erase(entry);
}

void EventDispatcher::ClearAllListener() {
    _listenersDict.clear();
}

void EventDispatcher::RemoveRedundancies() {
    for (auto entry = _listenersDict.begin(); entry != _listenersDict.end();) {
        auto& list = entry->second;
        std::erase_if(list, [](const Listener& l) { return !l || (l->hasTarget && !l->target); });
        // `erase` returns the following entry, so the walk goes on without touching the erased
        // iterator.
        entry = list.empty() ? _listenersDict.erase(entry) : std::next(entry);
    }
}

void EventDispatcherExtension::RegisterListener(engine::Component*, EventID eventID,
                                                const Listener& callback) {
    EventDispatcher::Instance()->RegisterListener(eventID, callback);
}

void EventDispatcherExtension::PostEvent(engine::Component* sender, EventID eventID,
                                         const std::any& param) {
    EventDispatcher::Instance()->PostEvent(eventID, sender, param);
}

void EventDispatcherExtension::PostEvent(engine::Component* sender, EventID eventID) {
    // The empty `std::any` means no parameter; a listener that casts it to a value gets
    // `std::bad_any_cast`, so it has to test `has_value` first if the event can be posted this
    // way.
    EventDispatcher::Instance()->PostEvent(eventID, sender, std::any());
}

}  // namespace game_template
