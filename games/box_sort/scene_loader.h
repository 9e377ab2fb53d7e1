#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/slider.h"

namespace box_sort {

/// Leaves the puzzle: loads another scene additively behind a loading window with a progress
/// bar, then unloads the scene that was active before (the bar's steps are the hub's, see
/// `core::LoadBehindBar`). The window stays shown after a change.
///
/// One loader per scene: the first created is the instance, a later one destroys its own object.
/// A change asked for while one runs is ignored; a scene that is not in the build logs an error,
/// hides the window again and unloads nothing.
class Scene_Loader : public engine::Component {
public:
    engine::Ref<engine::GameObject> LoadingWindow;
    engine::Ref<engine::Slider> _progerssBar;

    /// The loader; searched for in the loaded scenes when empty. With none, logs
    /// "Scene_Loader не найден на сцене." (on every such call) and returns nullptr.
    static Scene_Loader* Instance();

    /// Starts `Async_Load_Scene(SceneName)` on this component, unless a change runs.
    void ChangeScene(const std::string& SceneName);
    engine::Routine Async_Load_Scene(std::string SceneNameForAsink);

    /// A change is running.
    bool isLoading() const { return loading_; }

    static constexpr const char* kNotFound = "Scene_Loader не найден на сцене.";

protected:
    void Awake() override;
    void OnDisable() override;

private:
    static inline engine::Ref<Scene_Loader> _instance;
    bool loading_ = false;
};

}  // namespace box_sort
