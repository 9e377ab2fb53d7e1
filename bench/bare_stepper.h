#pragma once

#include <benchmark/benchmark.h>

#include "engine/engine.h"

// The floor of the round benchmarks: bare objects that each walk a little in every fixed step.
struct BareStepper : engine::Component {
    engine::Vector3 velocity{0.5f, 0, 0.25f};
    void FixedUpdate() override {
        transform().localPosition = transform().localPosition + velocity * 0.02f;
    }
};

// `n` bare steppers in `world`, placed by `at(i)`.
template <class At>
void AddBareSteppers(engine::World& world, int n, At at) {
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = world.CreateObject("Bare");
        go->transform().localPosition = at(i);
        go->AddComponent<BareStepper>();
    }
}

// The floor of a round benchmark: `n` bare steppers on a grid 30 wide, run for `warmUp` seconds,
// then one frame of `frame` seconds per iteration.
inline void RunBareFloor(benchmark::State& state, int n, double warmUp, double frame) {
    engine::World world;
    AddBareSteppers(world, n, [](int i) {
        return engine::Vector3{static_cast<float>(i % 30), 0, static_cast<float>(i / 30)};
    });
    world.RunFor(warmUp, frame);
    for (auto _ : state) world.Step(frame);
    state.SetItemsProcessed(state.iterations() * n);
}
