#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Hands work from other threads to the main thread. `Post` may be called from any thread; the
/// frame loop calls `Drain` at the start of every frame, before input, so a posted callback runs
/// between frames, on the main thread, in posting order. A callback posted while draining runs
/// in the next frame.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);

    /// Runs what was posted so far; exceptions are logged and the rest still runs.
    /// Returns how many callbacks ran.
    static int Drain();

    static bool Empty();
    /// Drops pending work without running it (a world being torn down).
    static void Clear();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Pending();
};

}  // namespace engine
