// One fixed step (a frame of 0.02 s) of a hunt round with N crewmembers walking between task
// points on a walled map (navigation, contacts, animators, the imposter), beside a floor of the
// same number of bare objects that only move in their fixed step.
#include <cmath>
#include <string>
#include <vector>

#include "bare_stepper.h"
#include "core/profile/player_skin.h"
#include "engine/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/render_settings.h"
#include "games/hub_hunt/hunt/hunt_prefabs.h"
#include "games/hub_hunt/hunt/npc.h"
#include "games/hub_hunt/hunt/random_direction_for_npc.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "games/hub_hunt/hunt/win_panel.h"
#include "ratio_reporter.h"

namespace {

using namespace engine;

// Half the side of the square map, so the navigation floor below is 40 by 40.
constexpr float kHalfMap = 20;

// The golden angle spreads N points evenly over the disc of the map.
Vector3 Spread(int i, int n) {
    float a = static_cast<float>(i) * 2.399963f;
    // The square root gives each object an equal share of the area; a linear radius would crowd
    // the centre. For n = 6 the radius runs from about 5.2 (i = 0) to 17.2 (i = 5), and it stays
    // below 18, clear of the map's edge.
    float r = (kHalfMap - 2) * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
    return {r * std::cos(a), 0, r * std::sin(a)};
}

void BuildRound(Scene& scene, int crewSize, core::PlayerSkin& skin) {
    RenderSettings::AddTo(scene, Projection::TopDown3D);
    // Walls stand at x = -14, -10, up to 14, alternately at z -7 and 7. Being 10 long in z, they
    // reach from -12 to -2 or from 2 to 12, which leaves a strip open along the middle.
    for (int i = 0; i < 8; ++i) {
        GameObject* wall = scene.CreateObject("Wall");
        wall->transform().SetPosition(
            {-14.0f + 4.0f * static_cast<float>(i), 1, (i % 2 ? 7.0f : -7.0f)});
        wall->AddComponent<BoxCollider>()->size = {0.4f, 2, 10};
    }
    scene.CreateObject("NavFloor")->AddComponentWith<NavMeshSurface>([](NavMeshSurface& s) {
        s.size = {2 * kHalfMap, 0, 2 * kHalfMap};
        s.cellSize = 0.5f;
    });
    scene.CreateObject("ThisRoundMoney")->AddComponent<hunt::ThisRoundMoney>()->_payForKill = 25;
    scene.CreateObject("WinCheck")->AddComponent<hunt::WinPanel>();

    std::vector<Ref<GameObject>> points;
    for (int i = 0; i < 16; ++i) {
        GameObject* p = scene.CreateObject("TaskPoint");
        // Sixteen steps of 22.5 degrees make one full turn, so the points ring the map at radius
        // 16.
        float a = static_cast<float>(i) * Mathf::PI / 8;
        p->transform().SetPosition({16 * std::cos(a), 0, 16 * std::sin(a)});
        points.emplace_back(p);
    }
    std::vector<Ref<hunt::NPC>> crew;
    hunt::CrewmemberSettings settings;
    settings.drawn = false;
    for (int i = 0; i < crewSize; ++i)
        crew.emplace_back(hunt::MakeCrewmember(scene, "Crewmember", Spread(i, crewSize), settings));
    // Comes after the loops above because it takes both finished lists: the points to walk to and
    // the crew to send there.
    scene.CreateObject("RandomDirectionForNPC")
        ->AddComponentWith<hunt::RandomDirectionForNPC>([&](hunt::RandomDirectionForNPC& r) {
            r.ListOfDirectionPoints = points;
            r.NPCCharacters = crew;
        });
    hunt::MakeImposter(scene, {0, 0, 0}, {}, skin);
}

void BM_HuntStep(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    // A fixed seed, set before the round is built, keeps the random choices comparable from run to
    // run.
    Random::InitState(11);
    // Declared before the world and so destroyed after it, because the imposter is given this skin
    // by reference.
    core::PlayerSkin skin;
    World world;
    world.CreateScene("Hunt", [&](Scene& s) { BuildRound(s, n, skin); });
    world.RunFor(3);  // past the bake and the first plans
    for (auto _ : state) world.Step(0.02);
    int walking = 0;
    // Adds 1 for each crewmember moving after the last step. A count near zero would mean that the
    // benchmark timed a standing crew.
    for (auto* npc : world.FindObjectsOfType<hunt::NPC>()) walking += npc->currentSpeed() > 0;
    state.counters["walking"] = walking;
    state.counters["contacts"] = PhysicsSystem::Of(world).contactCount();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HuntStep)->Arg(6)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_HuntStepFloor(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    // Same starting spread, warm-up and step length as the round, so the floor differs in what the
    // objects do, not in how they are run.
    AddBareSteppers(world, n, [n](int i) { return Spread(i, n); });
    world.RunFor(3);
    for (auto _ : state) world.Step(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HuntStepFloor)->Arg(6)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv);
}
