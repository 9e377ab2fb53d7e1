/*
 * Finds a template by name in the service's list and instantiates it. An unknown name still yields
 * an object, an empty one, so callers see a misspelt alias as a blank object and not as a null
 * from the lookup.
 */
#include "core/services/prefabs_service.h"

namespace core {

const engine::Prefab* PrefabsService::FindPrefab(const std::string& alias) const {
    // The result points into `Prefabs`, so it must not be kept across changes to that list.
    for (const auto& prefab : Prefabs)
        if (prefab.name == alias) return &prefab;
    return nullptr;
}

engine::GameObject* PrefabsService::OpenUI(const std::string& alias) {
    const engine::Prefab* prefab = GetInstance()->FindPrefab(alias);
    if (!prefab) return engine::NewGameObject("New Game Object");
    // Looked up by name on each call, so no canvas from an earlier scene is held.
    engine::GameObject* canvas = engine::Find("Canvas");
    if (!canvas) {
        engine::Log::Error("PrefabsService.OpenUI: no object named \"Canvas\"; " + alias +
                           " is placed at the scene root");
        return engine::Instantiate(*prefab);
    }
    engine::GameObject* copy = engine::Instantiate(*prefab, &canvas->transform());
    copy->transform().SetAsLastSibling();
    return copy;
}

engine::GameObject* PrefabsService::IntantiateRoot(const std::string& alias) {
    const engine::Prefab* prefab = GetInstance()->FindPrefab(alias);
    if (!prefab) return engine::NewGameObject("New Game Object");
    return engine::Instantiate(*prefab);
}

}  // namespace core
