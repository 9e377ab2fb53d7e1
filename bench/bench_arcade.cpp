// One frame of the zig-zag runner at time scales 1, 5, 20 and 100 (the sphere kept rolling on its
// first chunk), beside a floor of one frame of as many bare objects, each walking in every fixed
// step, at the same scale.
#include "bare_stepper.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "games/arcade/scenes/zigzag_scene.h"
#include "games/arcade/zigzag/fail_area.h"
#include "games/arcade/zigzag/game_manager_zigzag.h"
#include "games/scene_names.h"
#include "ratio_reporter.h"

namespace {

constexpr double kFrame = 1.0 / 60;

int CountObjects(const engine::Transform& t) {
    int n = 1;
    for (int i = 0; i < t.childCount(); ++i) n += CountObjects(*t.GetChild(i));
    return n;
}

int RunnerObjects() {
    engine::World world;
    world.SetBuildList({{games::kRunnerScene, arcade::BuildZigZagScene}});
    engine::Scene* scene = world.LoadSceneNow(games::kRunnerScene);
    int n = 0;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        n += CountObjects(root->transform());
    return n;
}

void BM_RunnerFrame(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0));
    engine::World world;
    world.SetBuildList({{games::kRunnerScene, arcade::BuildZigZagScene}});
    world.LoadSceneNow(games::kRunnerScene);
    world.Step(kFrame);
    engine::Find("FailArea")->SetActive(false);
    auto* game = engine::Find(arcade::GameManager_ZigZag::kObjectName)
                     ->GetComponent<arcade::GameManager_ZigZag>();
    game->StartGame();
    engine::GameObject* sphere = engine::Find("Sphere");
    auto* body = sphere->GetComponent<engine::Rigidbody>();
    for (auto _ : state) {
        // Back to the first chunk, rolling along it, at the measured scale.
        sphere->transform().SetPosition({1, 0.5f, 0});
        body->velocity = {};
        engine::Time::SetTimeScale(scale);
        world.Step(kFrame);
    }
}
BENCHMARK(BM_RunnerFrame)->Arg(1)->Arg(5)->Arg(20)->Arg(100);

void BM_RunnerFrameFloor(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0));
    const int objects = RunnerObjects();
    engine::World world;
    AddBareSteppers(world, objects, [](int i) {
        return engine::Vector3{static_cast<float>(i), 0, 0};
    });
    world.Step(kFrame);
    engine::Time::SetTimeScale(scale);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_RunnerFrameFloor)->Arg(1)->Arg(5)->Arg(20)->Arg(100);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv);
}
