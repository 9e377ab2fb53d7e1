#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A fixed set of threads that share out the parts ("bands") of one job at a time; the calling
/// thread works too. Which thread takes which band is left to chance, so a job must give the
/// same result whatever the split: every band writes only its own memory. A run ends when its
/// last band is done, not when every thread has woken: on a machine busy with other work, a
/// thread the system wakes late finds the bands taken and leaves the run alone.
class BandWorkers {
public:
    /// `threads` counts the calling thread; 1 starts none.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    /// Calls `job(band, thread)` once for every band in [0, bands), spread over the threads, and
    /// returns when every band's call has returned. `thread` (0: the caller) lets a job keep
    /// working memory per thread. `job` must not throw and must not call `Run` again.
    void Run(int bands, const std::function<void(int band, int thread)>& job);

private:
    using Job = std::function<void(int, int)>;
    // Takes bands of run `generation` until none is left.
    void Work(int thread, std::uint32_t generation, const Job& job, int bands);
    void Loop(int thread);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    // The run under way, set under the mutex before its generation is.
    const Job* job_ = nullptr;
    int bands_ = 0;
    std::uint32_t generation_ = 0;
    bool stop_ = false;
    // The run's generation (high half) and its next band (low half): a band is taken only
    // together with the run it belongs to, so a thread still at an old run takes none.
    std::atomic<std::uint64_t> ticket_{0};
    std::atomic<int> finished_{0};  // bands of the run done
};

}  // namespace engine
