#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/object.h"

namespace engine {

class GameObject;
class Transform;
class World;

/// A loaded scene: a name, a build position (-1 for scenes made by code outside the build list
/// and for the persistent scene), and its root objects in order.
class Scene final : public Object {
public:
    Scene(World& world, std::string name, int buildIndex);

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return IsAlive() && !unloading_; }
    /// The scene that holds objects marked to survive scene changes.
    bool isPersistent() const { return persistent_; }
    World& world() const { return *world_; }

    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    /// Makes an object in this scene (under `parent` when given, which must be of this scene).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    std::string ObjectName() const override { return name_; }

private:
    friend class World;
    friend class Transform;
    friend class GameObject;

    World* world_;
    std::string name_;
    int buildIndex_;
    bool persistent_ = false;
    bool unloading_ = false;
    std::uint64_t loadSequence_ = 0;
    std::vector<GameObject*> roots_;
};

/// A scene of the build list: its name and the builder that creates its objects and sets the
/// designer's values.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

/// A template for `Instantiate`: the copy is an object named `name` + "(Clone)" that `build`
/// fills (components, fields, children). Components it adds wake when the build ends.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
};

}  // namespace engine
