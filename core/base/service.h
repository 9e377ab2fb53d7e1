#pragma once

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/engine.h"

namespace core {

/// Base of the framework's services. `GetInstance()` makes a missing service; the service
/// registers itself when it starts, names its object "<Class>$<random 10000..99998>", survives
/// scene changes and runs `Execute` once. A copy that starts while the active scene is at build
/// position 0 replaces the registered service (whose object is destroyed at once, with its
/// routines); elsewhere a second copy destroys its component and throws
/// "[<Class>] Service already exists!" out of its start. A derived class that overrides `Start`
/// calls `Service<T>::Start` first.
template <class T>
class Service : public engine::Component {
public:
    static T* GetInstance() {
        if (T* current = instance()) return current;
        return engine::NewGameObject("New Game Object")->AddComponent<T>();
    }
    static T* instance() { return _instance.get(); }

    virtual void Execute() = 0;

protected:
    static void SetInstance(T* value) { _instance = value; }

    void Start() override {
        T* self = static_cast<T*>(this);
        if (T* registered = _instance.get()) {
            engine::Scene* active = world().GetActiveScene();
            if (active && active->buildIndex() == 0 && registered != self) {
                world().DestroyImmediate(&registered->gameObject());
                Start();
                return;
            }
            if (registered != self) {
                world().Destroy(static_cast<engine::Component*>(this));
                throw std::runtime_error(
                    fmt::format("[{}] Service already exists!", engine::TypeName<T>()));
            }
        } else {
            _instance = self;
        }
        engine::Log::Info(fmt::format("[{}] Service initialized", engine::TypeName<T>()));
        gameObject().SetName(
            fmt::format("{0}${1}", engine::TypeName<T>(), engine::Random::Range(10000, 99999)));
        engine::DontDestroyOnLoad(gameObject());
        Execute();
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace core
