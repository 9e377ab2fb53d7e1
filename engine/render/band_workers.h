#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A fixed set of threads that share out the parts ("bands") of one job at a time; the calling
/// thread works too. Which thread takes which band is left to chance, so a job must give the
/// same result whatever the split: every band writes only its own memory.
class BandWorkers {
public:
    /// `threads` counts the calling thread; 1 starts none.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    /// How a run went for the calling thread, in seconds of the steady clock: the whole run,
    /// the time it spent on bands itself, and how many bands it took.
    struct Timing {
        double total = 0;
        double busy = 0;
        int bands = 0;
    };

    /// Calls `job(band, thread)` once for every band in [0, bands), spread over the threads, and
    /// returns when all have returned. `thread` (0: the caller) lets a job keep working memory
    /// per thread. `job` must not throw and must not call `Run` again.
    Timing Run(int bands, const std::function<void(int band, int thread)>& job);

private:
    void Work(int thread, Timing* timing);
    void Loop(int thread);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int, int)>* job_ = nullptr;
    int bands_ = 0;
    std::atomic<int> next_{0};
    int busy_ = 0;
    unsigned generation_ = 0;
    bool stop_ = false;
};

}  // namespace engine
