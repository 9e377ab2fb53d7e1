#pragma once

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
