#pragma once

#include <string>
#include <vector>

#include "core/base/service.h"

namespace core {

/// Makes copies of named templates from a designer-filled list, under the scene object named
/// "Canvas" (`OpenUI`) or at the scene root (`IntantiateRoot`).
class PrefabsService : public Service<PrefabsService> {
public:
    /// Designer-set; each template is found by its name.
    std::vector<engine::Prefab> Prefabs;

    /// A copy of the first template named `alias`, as the last child of "Canvas". Without a
    /// matching template: a new empty object at the root. Without a "Canvas": logged, and the
    /// copy is placed at the scene root.
    static engine::GameObject* OpenUI(const std::string& alias);
    /// A copy of the first template named `alias` at the scene root, or a new empty object.
    static engine::GameObject* IntantiateRoot(const std::string& alias);

    void Execute() override {}

private:
    const engine::Prefab* FindPrefab(const std::string& alias) const;
};

}  // namespace core
