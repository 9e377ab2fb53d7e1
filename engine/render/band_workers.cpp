/*
 * Spreads the numbered bands of a job over waiting threads and the caller. `Run` publishes the job
 * under the mutex and wakes the workers, then everyone claims bands from one atomic ticket.
 * Whoever finishes the last band ends the run, and the caller sleeps only if that has not happened
 * yet.
 */
#include "engine/render/band_workers.h"

#include <algorithm>

namespace engine {

BandWorkers::BandWorkers(int threads) {
    // Counting from 1 leaves index 0 to the caller: `threads` of 4 starts workers 1, 2 and 3.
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
    std::uint32_t generation;
    {
        std::lock_guard lock(mutex_);
        // A plain pointer is enough, as `Run` does not return before the last call of the job has.
        job_ = &job;
        bands_ = bands;
        generation = ++generation_;
        finished_.store(0, std::memory_order_relaxed);
        ticket_.store(static_cast<std::uint64_t>(generation) << 32, std::memory_order_release);
    }
    wake_.notify_all();
    Work(0, generation, job, bands);
    if (finished_.load(std::memory_order_acquire) == bands) return;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_.load(std::memory_order_acquire) == bands; });
}

void BandWorkers::Work(int thread, std::uint32_t generation, const Job& job, int bands) {
    for (;;) {
        std::uint64_t ticket = ticket_.load(std::memory_order_acquire);
        // A failed exchange reloads `ticket`, so both tests are repeated on the fresh value. With
        // 3 bands the low half goes 0, 1, 2 and stops at 3.
        do {
            if (static_cast<std::uint32_t>(ticket >> 32) != generation ||
                static_cast<std::uint32_t>(ticket) >= static_cast<std::uint32_t>(bands))
                return;
        } while (!ticket_.compare_exchange_weak(ticket, ticket + 1, std::memory_order_acq_rel));
        job(static_cast<int>(static_cast<std::uint32_t>(ticket)), thread);
        if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == bands && thread != 0) {
            // Without the lock, the notice could fall between the caller's test and its sleep, and
            // be lost.
            std::lock_guard lock(mutex_);
            done_.notify_one();
        }
    }
}

void BandWorkers::Loop(int thread) {
    std::uint32_t seen = 0;
    for (;;) {
        const Job* job;
        int bands;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            // A thread that slept through several runs joins just the latest.
            seen = generation_;
            job = job_;
            bands = bands_;
        }
        Work(thread, seen, *job, bands);
    }
}

}  // namespace engine
