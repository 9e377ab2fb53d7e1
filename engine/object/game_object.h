#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace engine {

class Scene;
class World;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// An object of a scene: a name, a tag, a layer, an active flag, a transform and components.
/// Made by `Scene::CreateObject`, `NewGameObject` or `Instantiate` (see find.h); owned by the
/// world.
class GameObject final : public Object {
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs `Awake` (first time) and `OnEnable` of the components below that become
    /// active; deactivation runs their `OnDisable` and stops their routines.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const { return *world_; }
    /// True from a `Destroy` call on this object or on any of its ancestors (at the end of the
    /// frame or after a delay, counted from the call) until the destruction happens, since
    /// children go with their parent; false again once destroyed, as after `DestroyImmediate`.
    /// Follows the current parents: a child moved out from under a queued parent before the end
    /// of the frame stays, and reads false. Costs a walk up the parent chain, not of the subtree.
    bool isQueuedForDeletion() const;

    /// Adds a component constructed from `args`. Outside a scene or template build its `Awake`
    /// (and `OnEnable`) run before this returns when the object is active; inside a build they
    /// run when the build ends, so the builder can set fields first.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), nullptr);
        return raw;
    }
    /// Adds a default-constructed component and lets `configure` set its fields before `Awake`.
    template <class T, class F>
    T* AddComponentWith(F&& configure) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned), [&] { configure(*raw); });
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    std::vector<Component*> GetAllComponents() const;

    /// Calls the handlers that this object's components registered for `method`, in component
    /// order, on an active object. With `RequireReceiver` a message nobody answers is logged as an
    /// error; with `DontRequireReceiver` it passes in silence. Returns whether anyone answered.
    bool SendMessage(std::string_view method,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    /// The same with a text for the handlers that take one.
    bool SendMessage(std::string_view method, const std::string& text,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    std::string ObjectName() const override { return name_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, const std::function<void()>& configure);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool deletionQueued_ = false;
    bool destroyed_ = false;
    std::size_t slot_ = 0;  // index in the world's object list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
