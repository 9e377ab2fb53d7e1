#pragma once

#include <atomic>

namespace engine {

/// The one place that holds the current implementation of a platform service (the ad network,
/// analytics, notifications, the clock, ...). The service's interface derives from its slot:
///
///     class LocalAdNetwork;
///     class AdNetwork : public ServiceSlot<AdNetwork, LocalAdNetwork> { ... };
///
/// and the interface's source file, where `Local` is complete, includes
/// "engine/base/service_slot_local.h" and instantiates the slot once:
///
///     template class engine::ServiceSlot<AdNetwork, LocalAdNetwork>;
///
/// - `Current()` is the installed service, else the process-wide `Local` implementation, made on
///   first use (not before: a local service may start timers) and kept to the end of the process.
/// - `Use(service)` installs a service (a scriptable fake, the desktop player's own one) and
///   returns the one installed before, nullptr when the local one was serving; `Use(nullptr)`
///   goes back to the local one. An installed service is not owned: destroying it uninstalls it,
///   so `Current()` never reaches a destroyed service.
/// - `ScopedUse` (below) installs for the length of a scope.
///
/// Installing and reading are safe on any thread (the pointer is atomic), but a service read on
/// another thread must outlive those reads; the platform services are main-thread only anyway.
/// `ServiceSlots::RestoreAll` is the test harness's way back to a fresh local implementation of
/// every slot between cases.
template <class Interface, class Local>
class ServiceSlot {
public:
    using SlotInterface = Interface;
    using SlotLocal = Local;

    static Interface& Current() {
        if (Interface* service = installed_.load(std::memory_order_acquire)) return *service;
        return LocalInstance();
    }

    /// Installs `service` (nullptr: the local one) and returns the one installed before (nullptr:
    /// the local one).
    static Interface* Use(Interface* service) {
        const ServiceSlot* slot = service;
        installedSlot_.store(slot, std::memory_order_relaxed);
        return installed_.exchange(service, std::memory_order_acq_rel);
    }

    /// The installed service; nullptr while the local one serves.
    static Interface* Installed() { return installed_.load(std::memory_order_acquire); }

protected:
    ServiceSlot() = default;
    ServiceSlot(const ServiceSlot&) = default;
    ServiceSlot& operator=(const ServiceSlot&) = default;
    /// Uninstalls the service being destroyed, if it is the installed one.
    ~ServiceSlot() {
        if (installedSlot_.load(std::memory_order_relaxed) != this) return;
        installedSlot_.store(nullptr, std::memory_order_relaxed);
        installed_.store(nullptr, std::memory_order_release);
    }

private:
    // Defined in service_slot_local.h, where `Local` is complete.
    static Interface& LocalInstance();
    static void Restore();

    static inline constinit std::atomic<Interface*> installed_{nullptr};
    // The installed service seen as its slot, so a destructor can tell it is the one.
    static inline constinit std::atomic<const ServiceSlot*> installedSlot_{nullptr};
    // Adds `Restore` to `ServiceSlots` at start-up.
    static const bool registered_;
};

/// Every slot instantiated in the program, for test harnesses.
class ServiceSlots {
public:
    /// Uninstalls every installed service and replaces each local implementation made so far by
    /// a new one, so the next case starts as a new process would. Main thread, between cases:
    /// nothing may still hold a service or a local one (no world, no component, no handler).
    static void RestoreAll();

    /// Called once per slot from its instantiation.
    static bool Register(void (*restore)());
};

/// Installs `service` in its slot for the lifetime of the scope, then puts back the one it
/// replaced (the local one when it replaced none). The replaced one must outlive the scope;
/// scopes nest. `Service` is the slot's interface or has `static Service* Use(Service*)`
/// returning the one it replaces; `ScopedUse use{fake};` deduces the interface from the fake.
template <class Service>
class ScopedUse {
public:
    explicit ScopedUse(Service& service) : previous_(Service::Use(&service)) {}
    ~ScopedUse() { Service::Use(previous_); }
    ScopedUse(const ScopedUse&) = delete;
    ScopedUse& operator=(const ScopedUse&) = delete;

private:
    Service* previous_;
};

template <class Service>
ScopedUse(Service&) -> ScopedUse<typename Service::SlotInterface>;

}  // namespace engine
