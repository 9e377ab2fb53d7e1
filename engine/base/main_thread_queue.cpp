/*
 * Passes callbacks between threads through one shared vector guarded by one mutex. Post appends
 * under the lock, while Drain takes the whole vector and runs it unlocked.
 */
#include "engine/base/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/base/log.h"

namespace engine {

std::mutex& MainThreadQueue::Mutex() {
    static std::mutex m;
    return m;
}

// Hold Mutex() for as long as the returned reference is in use.
std::vector<std::function<void()>>& MainThreadQueue::Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Pending().push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        // The swap leaves the queue empty, so callbacks can call Post without deadlocking, and a
        // later Clear does not touch this batch.
        batch.swap(Pending());
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a main-thread callback: ") + e.what());
        } catch (...) {
            Log::Error("Unknown exception in a main-thread callback");
        }
    }
    // Callbacks that threw are counted too.
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::Empty() {
    std::lock_guard lock(Mutex());
    return Pending().empty();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Mutex());
    Pending().clear();
}

}  // namespace engine
