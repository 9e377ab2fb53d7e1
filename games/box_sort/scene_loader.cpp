/*
 * Changes scenes behind a loading window by handing callbacks to the shared bar routine.
 * `loading_` ties them together: `beforeLoad` sets it or turns the change away, and `refused` and
 * `done` clear it. `OnDisable` clears it too, since a stopped routine reaches neither.
 */
#include "games/box_sort/scene_loader.h"

#include <fmt/format.h>

#include "core/scene/bar_scene_change.h"
#include "engine/base/log.h"

namespace box_sort {

Scene_Loader* Scene_Loader::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<Scene_Loader>();
    if (!_instance) engine::Log::Error(kNotFound);
    return _instance.get();
}

// `Instance` may have found this loader before its `Awake` ran, so it destroys its object only
// when the instance is another loader.
void Scene_Loader::Awake() {
    if (!_instance)
        _instance = this;
    else if (_instance.get() != this)
        engine::Destroy(&gameObject());
}

void Scene_Loader::OnDisable() {
    // Deactivation stops the routine, so a change that was running is over.
    loading_ = false;
}

void Scene_Loader::ChangeScene(const std::string& SceneName) {
    StartRoutine(Async_Load_Scene(SceneName));
}

engine::Routine Scene_Loader::Async_Load_Scene(std::string SceneNameForAsink) {
    core::BarSceneChange change;
    change.window = LoadingWindow;
    change.bar = _progerssBar;
    // The flag is tested here and not in `ChangeScene`, so a routine started directly is guarded
    // too.
    change.beforeLoad = [this, SceneNameForAsink] {
        if (loading_) {
            engine::Log::Info(
                fmt::format("'{}' is ignored: a scene change is running", SceneNameForAsink), this);
            return false;
        }
        loading_ = true;
        return true;
    };
    change.refused = [this, SceneNameForAsink] {
        loading_ = false;
        engine::Log::Error(fmt::format("The scene '{}' is not in this build; nothing was unloaded",
                                       SceneNameForAsink),
                           this);
    };
    change.done = [this] { loading_ = false; };
    return core::LoadBehindBar(std::move(SceneNameForAsink), std::move(change));
}

}  // namespace box_sort
