// One frame with N running tween sequences (one per object, each a long move), beside a floor of
// one frame with N components whose Update does nothing.
#include "engine/engine.h"
#include "engine/tween/tween.h"
#include "ratio_reporter.h"

namespace {

struct Idle : engine::Component {
    void Update() override {}
};

void BM_TweenFrame(benchmark::State& state) {
    engine::World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = world.CreateObject("Figure");
        // Long enough never to end while measured; a call and a jump wait behind the move.
        engine::Tween::NewSequence(*go)
            .AppendMove({static_cast<float>(i), 1e6f, 0}, 1e7f)
            .AppendPosition({0, 0, 0})
            .AppendCallback([] {});
    }
    world.Step(0.02);  // starts
    for (auto _ : state) world.Step(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(10000);

void BM_TweenFrameFloor(benchmark::State& state) {
    engine::World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("Figure")->AddComponent<Idle>();
    world.Step(0.02);
    for (auto _ : state) world.Step(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrameFloor)->Arg(100)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv);
}
