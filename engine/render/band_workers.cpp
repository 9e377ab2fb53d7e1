#include "engine/render/band_workers.h"

#include <algorithm>
#include <chrono>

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

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

BandWorkers::Timing BandWorkers::Run(int bands, const std::function<void(int, int)>& job) {
    Timing timing;
    if (bands <= 0) return timing;
    const double start = Now();
    if (workers_.empty() || bands == 1) {
        for (int b = 0; b < bands; ++b) job(b, 0);
        timing.total = timing.busy = Now() - start;
        timing.bands = bands;
        return timing;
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
    Work(0, &timing);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
    timing.total = Now() - start;
    return timing;
}

void BandWorkers::Work(int thread, Timing* timing) {
    for (;;) {
        int band = next_.fetch_add(1, std::memory_order_relaxed);
        if (band >= bands_) return;
        if (!timing) {
            (*job_)(band, thread);
            continue;
        }
        const double start = Now();
        (*job_)(band, thread);
        timing->busy += Now() - start;
        ++timing->bands;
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
        Work(thread, nullptr);
        {
            std::lock_guard lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }
}

}  // namespace engine
