#pragma once

// The parts of `ServiceSlot` that need the local implementation complete. Included only by the
// source file that instantiates a slot (see service_slot.h).

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/base/service_slot.h"

namespace engine {
namespace detail {

/// Holds a slot's local implementation: made on first use, and again on the first use after a
/// restore dropped it. The holder is made together with the first `Local`, so whatever that
/// constructor first reaches (the service pump, ...) is destroyed after it at exit, as for a
/// plain function-local instance.
template <class Local>
class LocalService {
public:
    static Local& Get() {
        LocalService& s = Instance();
        if (Local* l = s.local_.load(std::memory_order_acquire)) return *l;
        std::lock_guard lock(s.mutex_);
        if (!s.owned_) {
            s.owned_ = std::make_unique<Local>();
            s.local_.store(s.owned_.get(), std::memory_order_release);
        }
        return *s.owned_;
    }

    /// Destroys the local implementation, if one was made; the next `Get` makes a new one.
    static void Drop() {
        if (!made_.load(std::memory_order_acquire)) return;
        LocalService& s = Instance();
        std::unique_ptr<Local> old;
        {
            std::lock_guard lock(s.mutex_);
            s.local_.store(nullptr, std::memory_order_release);
            old = std::move(s.owned_);
        }
    }

private:
    LocalService() : owned_(std::make_unique<Local>()), local_(owned_.get()) {
        made_.store(true, std::memory_order_release);
    }

    static LocalService& Instance() {
        static LocalService service;
        return service;
    }

    std::mutex mutex_;
    std::unique_ptr<Local> owned_;
    std::atomic<Local*> local_;
    static inline constinit std::atomic<bool> made_{false};
};

}  // namespace detail

template <class Interface, class Local>
Interface& ServiceSlot<Interface, Local>::LocalInstance() {
    return detail::LocalService<Local>::Get();
}

template <class Interface, class Local>
void ServiceSlot<Interface, Local>::Restore() {
    Use(nullptr);
    detail::LocalService<Local>::Drop();
}

template <class Interface, class Local>
const bool ServiceSlot<Interface, Local>::registered_ =
    ServiceSlots::Register(&ServiceSlot<Interface, Local>::Restore);

}  // namespace engine
