#pragma once

#include <mutex>
#include <typeinfo>

#include "engine/base/type_name.h"
#include "engine/engine.h"

namespace game_template {

/// Keeps one live component of `T` (the class deriving from it) behind `Instance()`; each closed
/// type has its own instance and lock. `Instance()` first searches the loaded scenes for an
/// active `T` and makes one on a new object only when there is none. A second copy removes its own
/// object silently.
///
/// The lock is re-entrant, so a `T` whose creation step reads `Instance()` finds itself instead
/// of waiting forever. The instance is stored through a dynamic type test (a component that is
/// not a `T` stores empty). A derived class that overrides `Awake` calls this base's `Awake` first.
template <class T>
class SingletonMono : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> lock(syncRoot);
        if (!instance) instance = engine::FindObjectOfType<T>();
        if (!instance) {
            engine::GameObject* go = engine::NewGameObject("");
            T* made = go->AddComponent<T>();
            instance = made;
            go->SetName(engine::SimpleTypeName(typeid(*made)));
        }
        return instance.get();
    }

    static bool IsNull() { return !instance; }

protected:
    static inline engine::Ref<T> instance;

    /// The creation rule: a copy beside a live instance removes its object; nothing is logged.
    void Awake() override {
        if (instance && static_cast<engine::Component*>(instance.get()) != this) {
            engine::Destroy(&gameObject());
            return;
        }
        instance = dynamic_cast<T*>(this);
    }

private:
    static inline std::recursive_mutex syncRoot;
};

}  // namespace game_template
