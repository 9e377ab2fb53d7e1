// One frame of the kernel with N objects that each update and run a routine, beside a floor of
// the same number of plain virtual calls.
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "ratio_reporter.h"

namespace {

struct Ticker : engine::Component {
    int updates = 0;
    int wakes = 0;
    void Start() override { StartRoutine(Loop()); }
    void Update() override { ++updates; }
    engine::Routine Loop() {
        for (;;) {
            // Suspends the routine until the next frame, so the endless loop makes one turn per
            // frame instead of blocking.
            co_await engine::NextFrame();
            ++wakes;
        }
    }
};

void BM_KernelFrame(benchmark::State& state) {
    engine::World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("o")->AddComponent<Ticker>();
    // Kept outside the timed loop, so starting the components and their routines is not measured.
    world.Step(0.02);  // starts
    for (auto _ : state) world.Step(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_KernelFrame)->Arg(100)->Arg(10000);

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
struct PlainTicker : Plain {
    int updates = 0;
    void Update() override { ++updates; }
};

void BM_KernelFrameFloor(benchmark::State& state) {
    // Each object has its own allocation and is called through the base pointer, so the floor
    // includes the pointer hop as well as the virtual call.
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        // Forces the counters to be written to memory in each pass, so the increments cannot be
        // merged across iterations.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KernelFrameFloor)->Arg(100)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv);
}
