// The box-sort puzzle: building the generated board (11 boxes, 36 figures) through the object
// pool, beside making and destroying as many bare objects; and one frame with N figures moving
// between boxes (N = 36, 360, 3600), beside N bare objects with an empty Update.
#include "engine/engine.h"
#include "engine/pool/object_pool.h"
#include "engine/render/camera.h"
#include "games/box_sort/board/data_controller.h"
#include "games/box_sort/board/game_play_controller.h"
#include "games/box_sort/board/imposter.h"
#include "games/box_sort/progress/game_controller.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/scenes/sort_prefabs.h"
#include "games/box_sort/screens/graphic_controller.h"
#include "ratio_reporter.h"

namespace {

using namespace engine;

// Its Update has no body, so a step of the floor pays for the engine's own handling of N
// components and little else.
struct Idle : Component {
    void Update() override {}
};

// The pieces of a board and no screen: the controllers, the row anchors and a camera.
struct Board {
    // Owns the scene's objects; `data` only points into it and is never deleted here.
    World world;
    box_sort::DataController* data = nullptr;

    Board() {
        world.CreateScene("Board", [&](Scene& s) {
            GameObject* camera = s.CreateObject("Main Camera");
            camera->SetTag("MainCamera");
            camera->transform().SetPosition({0, 0, -10});
            camera->AddComponent<Camera>()->orthographicSize = 8;
            auto* graphics = s.CreateObject("GraphicController")
                                 ->AddComponentWith<box_sort::GraphicController>(
                                     [&](box_sort::GraphicController& g) {
                                         g.posRow1 = s.CreateObject("PosRow1");
                                         g.posRow1_2 = s.CreateObject("PosRow1_2");
                                         g.posRow2_2 = s.CreateObject("PosRow2_2");
                                     });
            data =
                s.CreateObject("DataController")
                    ->AddComponentWith<box_sort::DataController>(
                        [](box_sort::DataController& d) { d.boxPrefab = &box_sort::BoxPrefab(); });
            // Comes after `data` and `graphics` because its initializer copies both pointers;
            // GameController in turn needs `rules`, so it comes last.
            auto* rules = s.CreateObject("GamePlayController")
                              ->AddComponentWith<box_sort::GamePlayController>(
                                  [&](box_sort::GamePlayController& g) {
                                      g.DataController = data;
                                      g.GraphicController = graphics;
                                  });
            s.CreateObject("GameController")
                ->AddComponentWith<box_sort::GameController>(
                    [&](box_sort::GameController& c) { c.gamePlayController = rules; });
        });
        box_sort::GameManager::Instance()->currentLevel = 50;
        // Closes a cycle: the rules already point to `data`, but did not exist when `data` was
        // made. `rules` is local to the scene callback, hence the way through GameController::Ins,
        // which must be set by now.
        data->gpc = box_sort::GameController::Ins->gamePlayController;
    }
};

void BM_BuildBoard(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        // Hands back the previous pass's pieces, so boards don't pile up and each timed pass
        // covers both return and rebuild.
        ObjectPool::DespawnAll();
        board.data->GenarateRandomMap();
    }
    // Must run before the function returns, while `board` and its world still exist.
    ObjectPool::Clear();
}
// The function never reads the 36; it only puts "/36" in the name, which RatioReporter needs to
// match this run with BM_BuildBoardFloor/36.
BENCHMARK(BM_BuildBoard)->Arg(36);

// As many objects as the board holds: 11 boxes of 8 objects and 36 figures of 2.
void BM_BuildBoardFloor(benchmark::State& state) {
    World world;
    world.CreateScene("Bare");
    std::vector<GameObject*> made;
    for (auto _ : state) {
        // Destroys the batch of the pass before; the first pass finds `made` empty. Without the
        // clear() below, the next pass would destroy the same pointers again.
        for (GameObject* go : made) world.DestroyImmediate(go);
        made.clear();
        // 88 + 72 = 160 objects.
        for (int i = 0; i < 11 * 8 + 36 * 2; ++i) made.push_back(world.CreateObject("Bare"));
    }
}
BENCHMARK(BM_BuildBoardFloor)->Arg(36);

void BM_FiguresMoving(benchmark::State& state) {
    World world;
    world.CreateScene("Figures");
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        // The x positions repeat every 60 figures: figure 61 stands at x = 1, as figure 1 does.
        GameObject* go = ObjectPool::Spawn(
            box_sort::ImposterPrefab(), {static_cast<float>(i % 60), 0, 0}, Quaternion::identity());
        auto* figure = go->GetComponent<box_sort::Imposter>();
        figure->SetUp(i % 10, false);
        // Same x as the spawn point, so the target lies straight above the figure.
        figure->toptarget = {static_cast<float>(i % 60), 1e6f, 0};
        // Long enough never to end while measured.
        figure->MoveToTarget(1e7f, {0, 2, 0}, {0, 0, 0}, 1e7f);
    }
    // One step outside the timed loop keeps first-frame work out of the measurement.
    world.Step(0.02);
    for (auto _ : state) world.Step(0.02);
    state.SetItemsProcessed(state.iterations() * n);
    ObjectPool::Clear();
}
BENCHMARK(BM_FiguresMoving)->Arg(36)->Arg(360)->Arg(3600);

void BM_FiguresMovingFloor(benchmark::State& state) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("Figure")->AddComponent<Idle>();
    world.Step(0.02);
    for (auto _ : state) world.Step(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
// The arguments must equal those of BM_FiguresMoving, since a size without its floor gets no ratio
// line.
BENCHMARK(BM_FiguresMovingFloor)->Arg(36)->Arg(360)->Arg(3600);

}  // namespace

int main(int argc, char** argv) {
    // Ratios are printed after all runs, so a filter that leaves out a floor also drops its ratio.
    return RunWithRatios(argc, argv);
}
