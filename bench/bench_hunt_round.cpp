// One frame (1/60 s) of the hunt round as the game builds it, with 6, 60 and 600 crewmembers:
// the crew's navigation, contacts and vision (whose ray fan only casts once there is a body), the
// doors, vents and sabotage, the HUD and the round timer, beside a floor of the same number of
// bare objects that only move in their fixed step. One crewmember lies dead just outside the
// hull: within sight range of everyone but behind the walls, so every living crewmember casts
// its vision fan each fixed step and nobody ever finds the body. The round is kept in play (no
// further kill; the timer is topped up) so every measured frame is one of a running round.
#include <cmath>
#include <string>
#include <vector>

#include "app/build_list.h"
#include "bare_stepper.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/service_settings.h"
#include "engine/ui/screen.h"
#include "games/hub_hunt/hunt/decision_script.h"
#include "games/hub_hunt/hunt/enemy_vision.h"
#include "games/hub_hunt/hunt/free_continue_script.h"
#include "games/hub_hunt/hunt/npc.h"
#include "games/hub_hunt/hunt/player_kill_detector.h"
#include "games/hub_hunt/hunt/popup_fale_manager.h"
#include "games/hub_hunt/hunt/win_panel.h"
#include "games/hub_hunt/round/health_bar.h"
#include "games/hub_hunt/scenes/hunt_scene.h"
#include "ratio_reporter.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;
constexpr double kWarmUpSeconds = 4;
// South of the hull's wall (at z -11), level with the storage room.
const Vector3 kBodyOutsideTheHull{0, 0, -12.5f};

// The panels that end or interrupt the round; a frame with any of them up is another frame.
std::vector<Ref<GameObject>> RoundStoppers(World& world) {
    std::vector<Ref<GameObject>> panels;
    if (auto* win = world.FindObjectOfType<hunt::WinPanel>(true)) panels.push_back(win->Winpanel);
    if (auto* vote = world.FindObjectOfType<hunt::Decision_Script>(true))
        panels.emplace_back(&vote->gameObject());
    if (auto* timer = world.FindObjectOfType<hunt::HealthBar>(true))
        panels.push_back(timer->TimePanel);
    if (auto* lost = world.FindObjectOfType<hunt::Popup_Fale_Manager>(true))
        panels.emplace_back(&lost->gameObject());
    for (auto* offer : world.FindObjectsOfType<hunt::Free_Continue_Script>(true))
        panels.emplace_back(&offer->gameObject());
    return panels;
}

std::string ShownStopper(const std::vector<Ref<GameObject>>& panels) {
    for (const auto& p : panels)
        if (GameObject* go = p.get(); go && go->activeInHierarchy()) return go->name();
    return {};
}

void BM_HuntRound(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Screen::ResetToDefaults();
    Random::InitState(11);
    World world;
    ServicePump::Attach();
    world.SetBuildList(app::BuildList());
    hub_hunt::HuntRoundOptions options;
    options.crewSize = n;
    Scene& scene = world.CreateScene(hub_hunt::kHuntScene,
                                     [&](Scene& s) { hub_hunt::BuildHuntScene(s, options); });
    world.SetActiveScene(scene);
    world.Step(kFrame);
    auto crew = world.FindObjectsOfType<hunt::NPC>();
    if (crew.empty()) {
        state.SkipWithError("no crew");
        return;
    }
    crew.front()->GetComponent<hunt::PlayerKillDetector>()->Killed();
    GameObject& body = crew.front()->gameObject();
    body.transform().SetPosition(kBodyOutsideTheHull);
    world.RunFor(kWarmUpSeconds, kFrame);  // past the bake and the first plans
    const Vector3 lies = body.transform().position();
    if (std::hypot(lies.x - kBodyOutsideTheHull.x, lies.z - kBodyOutsideTheHull.z) > 0.5f) {
        state.SkipWithError("the body did not stay outside the hull");
        return;
    }

    const std::vector<Ref<GameObject>> stoppers = RoundStoppers(world);
    hunt::HealthBar* timer = world.FindObjectOfType<hunt::HealthBar>();
    if (!timer || world.FindObjectsOfType<hunt::NPC>().size() != static_cast<std::size_t>(n)) {
        state.SkipWithError("the round is not built as expected");
        return;
    }
    if (std::string shown = ShownStopper(stoppers); !shown.empty()) {
        state.SkipWithError(("before measuring, the round shows " + shown).c_str());
        return;
    }
    const std::uint64_t stepsBefore = PhysicsSystem::Of(world).stepCount();
    for (auto _ : state) {
        world.Step(kFrame);
        // A long run would see the clock run out at 300 s of game time.
        if (timer->TimeCount < 50) timer->TimeCount = 100;
    }
    if (std::string shown = ShownStopper(stoppers); !shown.empty()) {
        state.SkipWithError(("the round stopped for " + shown + " while measuring").c_str());
        return;
    }

    int walking = 0, alive = 0;
    for (auto* npc : world.FindObjectsOfType<hunt::NPC>()) {
        walking += npc->currentSpeed() > 0;
        alive += npc->GetComponent<hunt::PlayerKillDetector>()->isAlive;
    }
    // The fan's rays for each body in the list, each fixed step (the body is in range of all).
    double rays = 0;
    for (auto* vision : world.FindObjectsOfType<hunt::EnemyVision>())
        rays += static_cast<double>(vision->target.size()) * (2.0 * vision->rays - 1);
    const auto fixedSteps = static_cast<double>(PhysicsSystem::Of(world).stepCount() - stepsBefore);
    state.counters["walking"] = walking;
    state.counters["alive"] = alive;
    state.counters["contacts"] = PhysicsSystem::Of(world).contactCount();
    state.counters["fixedPerFrame"] = fixedSteps / static_cast<double>(state.iterations());
    state.counters["visionRays"] = rays * fixedSteps / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
    if (alive != n - 1) state.SkipWithError("another crewmember died: no frame of a running round");
}
BENCHMARK(BM_HuntRound)->Arg(6)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_HuntRoundFloor(benchmark::State& state) {
    RunBareFloor(state, static_cast<int>(state.range(0)), kWarmUpSeconds, kFrame);
}
BENCHMARK(BM_HuntRoundFloor)->Arg(6)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv);
}
