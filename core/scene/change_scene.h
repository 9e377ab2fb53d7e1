#pragma once

#include <string>

#include "engine/engine.h"

namespace core {

/// Bound to buttons: loads a scene by name in place of all loaded scenes.
class ChangeScene : public engine::Component {
public:
    /// Sets the time scale back to 1 first (a game may have left it at 0).
    void Change(const std::string& SceneName);
};

/// Sets the application's target frame rate when created and survives scene changes.
class SetFps : public engine::Component {
public:
    int _value = 60;

protected:
    void Awake() override;
};

/// Bound to buttons: brings a tab to a set position among its siblings.
class TabController : public engine::Component {
public:
    int tabCount = 0;
    void SetTabFront(engine::GameObject& tabObject) const;
};

}  // namespace core
