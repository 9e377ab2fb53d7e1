// One fixed step of the physics stand-in with N moving trigger colliders on a walled map, beside
// a floor of the same number of bare objects that only move in their fixed step; one step of N
// dynamic bodies pressing together on a floor, beside the same bare objects; and one ray among N
// colliders beside a floor of the same number of precomputed sphere tests.
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "ratio_reporter.h"

namespace {

using namespace engine;

constexpr float kHalfMap = 20;

// Walks in a straight line and turns back at the map's edge; counts the contacts it hears.
struct Wanderer : Component, IContactListener {
    Vector3 velocity;
    int contacts = 0;
    void FixedUpdate() override {
        Vector3 p = transform().localPosition + velocity * 0.02f;
        if (std::fabs(p.x) > kHalfMap) velocity.x = -velocity.x;
        if (std::fabs(p.z) > kHalfMap) velocity.z = -velocity.z;
        transform().localPosition = p;
    }
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerStay(Collider&) override { ++contacts; }
};

void AddWalls(World& world) {
    world.CreateObject("floor")->AddComponentWith<BoxCollider>([](BoxCollider& b) {
        b.center = {0, -0.5f, 0};
        b.size = {2 * kHalfMap, 1, 2 * kHalfMap};
    });
    for (int i = 0; i < 20; ++i) {
        GameObject* wall = world.CreateObject("wall");
        wall->transform().localPosition = {-18.0f + 2.0f * static_cast<float>(i), 1,
                                           (i % 2 ? 6.0f : -6.0f)};
        wall->AddComponent<BoxCollider>()->size = {0.3f, 2, 8};
    }
}

Wanderer* AddWanderer(World& world, int i, bool withCollider) {
    GameObject* go = world.CreateObject("crew");
    float a = static_cast<float>(i) * 2.399963f;  // golden angle: an even spread
    float r = kHalfMap * std::sqrt((static_cast<float>(i) + 0.5f) / 600.0f);
    go->transform().localPosition = {r * std::cos(a), 1, r * std::sin(a)};
    auto* w = go->AddComponent<Wanderer>();
    w->velocity = {2 * std::cos(a * 3), 0, 2 * std::sin(a * 3)};
    if (withCollider) {
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponentWith<CapsuleCollider>([](CapsuleCollider& c) {
            c.isTrigger = true;
            c.radius = 0.4f;
        });
    }
    return w;
}

void BM_PhysicsStep(benchmark::State& state) {
    World world;
    AddWalls(world);
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) AddWanderer(world, i, true);
    world.RunFrames(5);
    for (auto _ : state) world.Step(0.02);
    state.counters["contacts"] = PhysicsSystem::Of(world).contactCount();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PhysicsStep)->Arg(6)->Arg(60)->Arg(600);

void BM_PhysicsStepFloor(benchmark::State& state) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) AddWanderer(world, i, false);
    world.RunFrames(5);
    for (auto _ : state) world.Step(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PhysicsStepFloor)->Arg(6)->Arg(60)->Arg(600);

// Pushes its body towards the middle of the floor in every fixed step; without a body it only
// works out the push, as the floor of the case.
struct Presser : Component {
    Rigidbody* body = nullptr;
    Vector3 push;
    void Awake() override { body = GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        Vector3 p = transform().localPosition;
        push = Vector3{-p.x, 0, -p.z}.normalized() * 30.0f;
        if (body) body->AddForce(push);
    }
};

// N upright capsules of radius 0.5 in a square, 0.9 apart so that neighbours overlap, on a floor.
void AddPressers(World& world, int n, bool withBodies) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    for (int i = 0; i < n; ++i) {
        GameObject* go = world.CreateObject("fighter");
        const float x = 0.9f * static_cast<float>(i % side - side / 2);
        const float z = 0.9f * static_cast<float>(i / side - side / 2);
        go->transform().localPosition = {x, 1, z};
        if (withBodies) {
            go->AddComponent<Rigidbody>()->mass = 1 + static_cast<float>(i % 3);
            go->AddComponent<CapsuleCollider>();
        }
        go->AddComponent<Presser>();
    }
}

void BM_PressingStep(benchmark::State& state) {
    World world;
    world.CreateObject("floor")->AddComponentWith<BoxCollider>([](BoxCollider& b) {
        b.center = {0, -0.5f, 0};
        b.size = {2 * kHalfMap, 1, 2 * kHalfMap};
    });
    const auto n = static_cast<int>(state.range(0));
    AddPressers(world, n, true);
    world.RunFrames(50);  // settled into a pressing crowd
    for (auto _ : state) world.Step(0.02);
    state.counters["contacts"] = PhysicsSystem::Of(world).contactCount();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PressingStep)->Arg(6)->Arg(60)->Arg(600);

void BM_PressingStepFloor(benchmark::State& state) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    AddPressers(world, n, false);
    world.RunFrames(50);
    for (auto _ : state) world.Step(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PressingStepFloor)->Arg(6)->Arg(60)->Arg(600);

// A ray across the map, as a crewmember's sight casts it, with N crewmembers about.
void BM_Raycast(benchmark::State& state) {
    World world;
    AddWalls(world);
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) AddWanderer(world, i, true);
    world.RunFrames(5);
    int hits = 0;
    for (auto _ : state) {
        auto hit = Physics::Raycast({-19, 1, -19}, {1, 0, 0.9f}, 33);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = hits > 0 ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Raycast)->Arg(6)->Arg(60)->Arg(600);

void BM_RaycastFloor(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::vector<WorldShape> shapes;
    for (int i = 0; i < n + 21; ++i) {
        float a = static_cast<float>(i) * 2.399963f;
        float r = kHalfMap * std::sqrt((static_cast<float>(i) + 0.5f) / 600.0f);
        shapes.push_back(WorldShape::Sphere({r * std::cos(a), 1, r * std::sin(a)}, 0.4f));
    }
    const Vector3 dir = Vector3{1, 0, 0.9f}.normalized();
    for (auto _ : state) {
        float best = 33;
        for (const WorldShape& s : shapes)
            if (auto hit = shapes::Raycast(s, {-19, 1, -19}, dir, best)) best = hit->distance;
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RaycastFloor)->Arg(6)->Arg(60)->Arg(600);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv);
}
