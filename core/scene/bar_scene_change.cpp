/*
 * Runs a whole scene change as one coroutine, from the additive load to the unload of the old
 * scene. The window and the bar are looked up through their references at each use, since either
 * may vanish between frames.
 */
#include "core/scene/bar_scene_change.h"

#include <memory>

namespace core {

namespace {

void SetBar(const BarSceneChange& change, float value) {
    if (engine::Slider* bar = change.bar.get()) bar->SetValue(value);
}

}  // namespace

// Both parameters are taken by value so that the coroutine owns them across its suspensions.
engine::Routine LoadBehindBar(std::string sceneName, BarSceneChange change) {
    if (change.beforeLoad && !change.beforeLoad()) co_return;
    engine::World& world = engine::World::Current();

    // Remembered before the load starts, while the old scene is still the active one.
    engine::Ref<engine::Scene> current = world.GetActiveScene();
    if (engine::GameObject* window = change.window.get()) window->SetActive(true);

    std::shared_ptr<engine::AsyncOperation> operation =
        world.LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (!operation) {
        if (engine::GameObject* window = change.window.get()) window->SetActive(false);
        if (change.refused) change.refused();
        co_return;
    }
    while (!operation->isDone()) {
        SetBar(change, operation->progress() * 0.7f);
        co_await engine::NextFrame();
    }

    SetBar(change, 0.6f);
    float updateCount = 5;
    int i = 1;
    // The limit falls while `i` rises: the ratios are 1/5, 2/4 and 3/3, then 2 >= 4 fails and the
    // loop ends after three frames.
    while (updateCount >= static_cast<float>(i)) {
        SetBar(change, 0.6f + static_cast<float>(i) / updateCount * 0.3f);
        updateCount -= 1;
        co_await engine::EndOfFrame();
        i += 1;
    }

    engine::Scene* before = current.get();
    // With the old scene already gone, or no unload started, the wait is skipped and `done` still
    // runs.
    operation = before ? world.UnloadSceneAsync(*before) : nullptr;
    if (operation) {
        while (!operation->isDone()) {
            SetBar(change, 0.9f + operation->progress() * 0.1f);
            co_await engine::NextFrame();
        }
    }
    if (change.done) change.done();
}

}  // namespace core
