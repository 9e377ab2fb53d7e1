#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/object.h"

namespace engine {

/// A multicast callback. Handlers run in subscription order on the raising thread (the main
/// thread). It is safe to subscribe or unsubscribe any handler, even the running one, while the
/// event is being raised: a handler removed during a raise is not called afterwards, and one added
/// during a raise is first called by the next raise. A handler that throws is logged at error level
/// and the remaining handlers still run. A handler subscribed with an owner is dropped once the
/// owner is destroyed, so it never runs on a dead object.
/// Refused inside a handler raised within a frame or a hook: `World::Step`, its `Run...` loops,
/// `LoadSceneNow` and `SetBuildList` (logged, nothing done).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns an id for `Unsubscribe`.
    int Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
    int Subscribe(const Object* owner, Handler handler) {
        return Add(std::move(handler), owner ? owner->Life() : nullptr);
    }

    void Unsubscribe(int id) {
        for (auto& e : entries_)
            if (e->id == id) e->removed = true;
        Compact();
    }

    void Clear() {
        for (auto& e : entries_) e->removed = true;
        Compact();
    }

    int Count() const {
        int n = 0;
        for (auto& e : entries_)
            if (Live(*e)) ++n;
        return n;
    }

    void Raise(Args... args) {
        ++raising_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::shared_ptr<Entry> e = entries_[i];
            if (!Live(*e)) continue;
            try {
                e->handler(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in an event handler: ") + ex.what());
            } catch (...) {
                Log::Error("Unknown exception in an event handler");
            }
        }
        --raising_;
        Compact();
    }

    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        int id;
        Handler handler;
        std::shared_ptr<LifeToken> owner;
        bool removed = false;
    };

    static bool Live(const Entry& e) { return !e.removed && (!e.owner || e.owner->alive); }

    int Add(Handler handler, std::shared_ptr<LifeToken> owner) {
        int id = nextId_++;
        entries_.push_back(
            std::make_shared<Entry>(Entry{id, std::move(handler), std::move(owner)}));
        return id;
    }

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !Live(*e); });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
    int raising_ = 0;
};

}  // namespace engine
