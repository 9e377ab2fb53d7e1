#include "engine/anim/animation_event_handlers.h"

#include <exception>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {

int AnimationEventHandlers::Add(std::string functionName, const Component& owner, Handler handler) {
    // Dead entries are dropped here rather than per dispatch, so dispatch stays allocation-free;
    // not while dispatching, which walks the list by position.
    if (dispatching_ == 0)
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !Live(*e); });
    int id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(
        Entry{id, std::move(functionName), owner.Life(), std::move(handler)}));
    return id;
}

void AnimationEventHandlers::Remove(int id) {
    for (auto& e : entries_)
        if (e->id == id) e->removed = true;
}

int AnimationEventHandlers::Count(std::string_view functionName) const {
    int n = 0;
    for (auto& e : entries_)
        if (Live(*e) && e->functionName == functionName) ++n;
    return n;
}

bool AnimationEventHandlers::Dispatch(GameObject& target, const AnimationEvent& e) {
    if (!target.activeInHierarchy()) return false;
    // Keep the object's lifetime token: a handler may destroy it, and then nothing else runs.
    auto life = target.Life();
    bool answered = false;
    // Entries added meanwhile wait for the next event; removed ones are skipped.
    const std::size_t n = entries_.size();
    ++dispatching_;
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<Entry> entry = entries_[i];
        if (!Live(*entry) || entry->functionName != e.functionName) continue;
        answered = true;
        try {
            entry->handler(e);
        } catch (const std::exception& ex) {
            Log::Error(fmt::format("Exception in animation event {} of {}: {}", e.functionName,
                                   target.name(), ex.what()),
                       &target);
        } catch (...) {
            Log::Error(fmt::format("Unknown exception in animation event {} of {}", e.functionName,
                                   target.name()),
                       &target);
        }
        if (!life->alive) {
            --dispatching_;
            return true;
        }
    }
    --dispatching_;
    if (target.SendMessage(e.functionName, SendMessageOptions::DontRequireReceiver))
        answered = true;
    if (!answered && life->alive)
        Log::Error(fmt::format("Animation event '{}' on {} has no receiver", e.functionName,
                               target.name()),
                   &target);
    return answered;
}

}  // namespace engine
