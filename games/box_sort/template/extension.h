#pragma once

#include "engine/engine.h"

namespace game_template {

/// Show and hide of objects, and a checked cast of a component. A missing object or component is
/// skipped.
class Extension {
public:
    static void Hide(engine::GameObject* object) {
        if (object) object->SetActive(false);
    }
    static void Hide(engine::Component* component) {
        if (component) component->gameObject().SetActive(false);
    }
    static void Show(engine::GameObject* object) {
        if (object) object->SetActive(true);
    }
    static void Show(engine::Component* component) {
        if (component) component->gameObject().SetActive(true);
    }
    /// The component as a `T`, or nullptr when it is not one.
    template <class T>
    static T* Cast(engine::Component* component) {
        return dynamic_cast<T*>(component);
    }
};

}  // namespace game_template
