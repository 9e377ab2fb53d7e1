/*
 * Collects one restore callback per registration and runs them all on request, in registration
 * order.
 */
#include "engine/base/service_slot.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<void (*)()> restores;
};

// Built on first use, because slots register during static initialisation, in no fixed order
// across source files.
Registry& Slots() {
    static Registry registry;
    return registry;
}

}  // namespace

bool ServiceSlots::Register(void (*restore)()) {
    Registry& r = Slots();
    std::lock_guard lock(r.mutex);
    r.restores.push_back(restore);
    return true;
}

void ServiceSlots::RestoreAll() {
    std::vector<void (*)()> restores;
    {
        Registry& r = Slots();
        std::lock_guard lock(r.mutex);
        // Copying lets the callbacks run unlocked, so they may register slots themselves.
        restores = r.restores;
    }
    for (auto restore : restores) restore();
}

}  // namespace engine
