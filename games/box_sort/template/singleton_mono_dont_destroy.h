#pragma once

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/engine.h"

namespace game_template {

/// Keeps one live component of `T` (the class deriving from it) behind `Instance()`; each closed
/// type has its own instance. A missing instance is made on first use on a new object named after
/// `T`; the scenes are never searched. A second copy is refused: its object is destroyed and
/// "Two singletons at a time!" is logged with the instance's object as context.
///
/// The instance is stored through a dynamic type test, so a component deriving from this base
/// without being a `T` stores empty and never becomes the instance. A destroyed instance reads as
/// empty, so the next scene's copy takes over. A derived class that overrides `Awake` calls this
/// base's `Awake` first.
template <class T>
class SingletonMonoDontDestroy : public engine::Component {
public:
    /// The instance; made when empty. Never returns a destroyed component.
    static T* Instance() {
        if (!_instance) Create();
        return _instance.get();
    }

    /// Requests the destruction of the instance's object (when there is one) and forgets it.
    static void Destroy() {
        if (T* current = _instance.get()) engine::Destroy(&current->gameObject());
        _instance.Reset();
    }

    /// The destruction hook; the base's has no effect of its own.
    void OnDestroy() override {}

protected:
    static inline engine::Ref<T> _instance;
    /// Designer flag: the instance's object survives scene changes. No code writes it.
    bool _dontDestroyOnLoad = false;

    static void Create() {
        engine::GameObject* go = engine::NewGameObject(engine::TypeName<T>());
        _instance = go->AddComponent<T>();
    }

    /// The creation rule: the first copy becomes the instance, a later one is refused.
    void Awake() override {
        if (!_instance) {
            if (!_inited) Init();
            _instance = dynamic_cast<T*>(this);
        } else if (static_cast<engine::Component*>(_instance.get()) != this) {
            engine::Destroy(&gameObject());
            engine::Log::Error("Two singletons at a time!", &_instance->gameObject());
        }
    }

    virtual void Init() {
        if (_dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
        _inited = true;
    }

private:
    bool _inited = false;
};

}  // namespace game_template
