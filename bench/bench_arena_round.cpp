// One frame (1/60 s) of a running bot arena round with 8, 80 and 800 fighters, beside a floor of
// the same number of bare objects that only move in their fixed step. The arena is a walled
// square growing with the square root of the count, one spawn point per fighter on a grid and a
// ring of way points; the bots are made until the spawn points run out. Without a drop zone no
// weapon ever comes, so every fighter stays alive while the bots run between way points, dash
// and push each other and the player stands.
#include <cmath>
#include <string>

#include "app/build_list.h"
#include "bare_stepper.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/service_settings.h"
#include "engine/ui/screen.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/scenes/arena_scenes.h"
#include "ratio_reporter.h"

namespace {

using namespace engine;
namespace arena = Minigames::Skarnvale::Scripts;

constexpr double kFrame = 1.0 / 60;
constexpr float kSpacing = 2.5f;
constexpr double kRunningFrom = 9;  // two seconds past the start at 7 s

// A square with room for `n` spawn points `kSpacing` apart, and a ring of eight way points.
bot_arena::StageLayout Arena(int n) {
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const float side = kSpacing * static_cast<float>(perRow + 1);
    bot_arena::StageLayout l = bot_arena::WalledSquare(side);
    const float first = -side / 2 + kSpacing;
    for (int i = 0; i < n; ++i)
        l.spawns.push_back({first + kSpacing * static_cast<float>(i % perRow), 0,
                            first + kSpacing * static_cast<float>(i / perRow)});
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Mathf::PI / 4;
        l.pivots.push_back({side / 3 * std::cos(a), 0, side / 3 * std::sin(a)});
    }
    return l;
}

void BM_ArenaRound(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Screen::ResetToDefaults();
    Random::InitState(11);
    World world;
    ServicePump::Attach();
    world.SetBuildList(app::BuildList());
    bot_arena::ArenaRoundOptions options;
    options.layout = Arena(n);
    bot_arena::ArenaRound round;
    Scene& scene = world.CreateScene(bot_arena::kStageScenes[0], [&](Scene& s) {
        round = bot_arena::BuildArenaRound(s, options);
    });
    world.SetActiveScene(scene);
    world.Step(kFrame);
    for (int i = 1; i < n; ++i) round.manager->CreatePlayer();
    world.RunFor(kRunningFrom, kFrame);
    if (!round.manager->gameStarted ||
        world.FindObjectsOfType<arena::Controll>().size() != static_cast<std::size_t>(n)) {
        state.SkipWithError("the round is not running with every fighter");
        return;
    }
    for (auto _ : state) world.Step(kFrame);

    int alive = 0, dashing = 0;
    for (auto* c : world.FindObjectsOfType<arena::Controll>()) {
        ++alive;
        dashing += c->am_temp > 0;
    }
    state.counters["alive"] = alive;
    state.counters["dashing"] = dashing;
    state.counters["contacts"] = PhysicsSystem::Of(world).contactCount();
    state.SetItemsProcessed(state.iterations() * n);
    if (alive != n || round.manager->gameFinished)
        state.SkipWithError("a fighter died: no frame of a running round");
}
BENCHMARK(BM_ArenaRound)->Arg(8)->Arg(80)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_ArenaRoundFloor(benchmark::State& state) {
    RunBareFloor(state, static_cast<int>(state.range(0)), kRunningFrom, kFrame);
}
BENCHMARK(BM_ArenaRoundFloor)->Arg(8)->Arg(80)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv);
}
