/*
 * Small component actions that pass their values straight to the engine.
 */
#include "core/scene/change_scene.h"

#include "engine/platform/application.h"

namespace core {

void ChangeScene::Change(const std::string& SceneName) {
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(SceneName);
}

void SetFps::Awake() {
    engine::Application::SetTargetFrameRate(_value);
    // Keeps the whole game object across scene loads, including its other components.
    engine::DontDestroyOnLoad(gameObject());
}

void TabController::SetTabFront(engine::GameObject& tabObject) const {
    // `tabCount` is used as the sibling index itself, not compared with the number of tabs.
    tabObject.transform().SetSiblingIndex(tabCount);
}

}  // namespace core
