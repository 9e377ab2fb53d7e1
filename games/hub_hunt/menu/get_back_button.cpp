/*
 * Ties one click subscription to the time the component is enabled. The button is looked up once
 * on waking, and `listener_` holds the subscription's id, with 0 meaning none, so a repeated
 * enable does not subscribe twice.
 */
#include "games/hub_hunt/menu/get_back_button.h"

#include "engine/base/log.h"
#include "engine/object/scene_manager.h"

namespace hub {

void GetBackButton::Awake() {
    _button = GetComponent<engine::Button>();
    if (!_button) engine::Log::Warning("GetBackButton has no Button on its object", this);
}

void GetBackButton::OnEnable() {
    engine::Button* button = _button.get();
    if (!button || listener_) return;
    listener_ = button->onClick.Subscribe(this, [this] { LoadScene(); });
}

void GetBackButton::OnDisable() {
    // The button is resolved again because it may be gone by now; the id is cleared either way, so
    // the next enable can subscribe afresh.
    if (engine::Button* button = _button.get(); button && listener_)
        button->onClick.Unsubscribe(listener_);
    listener_ = 0;
}

void GetBackButton::LoadScene() {
    if (IsAsyncLoad)
        engine::SceneManager::LoadSceneAsync(BackSceneName, engine::LoadSceneMode::Single);
    else
        engine::SceneManager::LoadScene(BackSceneName, engine::LoadSceneMode::Single);
}

void GetBackButton::OnValidate() {
    if (!LoadCurrentScene) return;
    if (engine::Scene* active = engine::SceneManager::GetActiveScene())
        BackSceneName = active->name();
}

}  // namespace hub
