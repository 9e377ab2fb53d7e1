#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/render/band_workers.h"

namespace rendertest {
namespace {

using engine::BandWorkers;

// Run after run, of any size, every band is taken exactly once and by a thread in range, and
// all of them are done by the time a run returns: a thread that wakes late for one run takes
// nothing of the next.
TEST(BandWorkers, EveryBandOfEveryRunIsDoneOnceBeforeTheRunReturns) {
    for (int threads : {1, 2, 5}) {
        BandWorkers workers(threads);
        EXPECT_EQ(workers.threads(), threads);
        for (int run = 0; run < 300; ++run) {
            const int bands = run % 7 == 0 ? 1 : 1 + run % 40;
            std::vector<std::atomic<int>> calls(static_cast<std::size_t>(bands));
            std::atomic<bool> badThread{false};
            workers.Run(bands, [&](int band, int thread) {
                calls[static_cast<std::size_t>(band)].fetch_add(1);
                if (thread < 0 || thread >= threads) badThread = true;
            });
            for (int b = 0; b < bands; ++b)
                ASSERT_EQ(calls[static_cast<std::size_t>(b)].load(), 1)
                    << threads << " threads, run " << run << ", band " << b;
            ASSERT_FALSE(badThread);
        }
        workers.Run(0, [](int, int) { FAIL() << "no bands, no calls"; });
    }
}

}  // namespace
}  // namespace rendertest
