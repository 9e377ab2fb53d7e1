#pragma once

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/engine.h"

namespace core {

/// Keeps one live component of `T` (which derives from `Singleton<T>`). `Instance()` makes a
/// missing one on an object named after the class; a second copy destroys its object and logs
/// "Two singletons at a time!". A derived class that overrides `Awake` calls `Singleton<T>::Awake`
/// first.
template <class T>
class Singleton : public engine::Component {
public:
    /// The current instance; made on first use, never searched for in the scenes.
    static T* Instance() {
        if (!_instance) Create();
        return _instance.get();
    }

    /// Requests the destruction of the instance's object (when there is one) and forgets it.
    static void Destroy() {
        if (T* current = _instance.get()) engine::Destroy(&current->gameObject());
        _instance.Reset();
    }

    /// Designer flag: the instance's object survives scene changes.
    bool _dontDestroyOnLoad = false;

protected:
    static inline engine::Ref<T> _instance;

    static void Create() {
        engine::GameObject* go = engine::NewGameObject(engine::TypeName<T>());
        _instance = go->AddComponent<T>();
    }

    /// The creation rule: the first copy becomes the instance, a later one is refused.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            if (!_inited) Init();
            _instance = self;
        } else if (_instance.get() != self) {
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

}  // namespace core
