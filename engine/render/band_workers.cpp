#include "engine/render/band_workers.h"

#include <algorithm>

namespace engine {

BandWorkers::BandWorkers(int threads) {
    for (int i = 1; i < std::max(threads, 1); ++i) workers_.emplace_back([this, i] { Loop(i); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void BandWorkers::Run(int bands, const std::function<void(int, int)>& job) {
    if (bands <= 0) return;
    if (workers_.empty() || bands == 1) {
        for (int b = 0; b < bands; ++b) job(b, 0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        bands_ = bands;
        next_.store(0, std::memory_order_relaxed);
        busy_ = static_cast<int>(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    Work(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
}

void BandWorkers::Work(int thread) {
    for (;;) {
        int band = next_.fetch_add(1, std::memory_order_relaxed);
        if (band >= bands_) return;
        (*job_)(band, thread);
    }
}

void BandWorkers::Loop(int thread) {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        Work(thread);
        {
            std::lock_guard lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }
}

}  // namespace engine
