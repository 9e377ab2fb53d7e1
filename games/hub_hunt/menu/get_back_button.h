#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/ui/button.h"

namespace hub {

/// A button that loads the scene named on it in place of every open scene, at once or
/// asynchronously. It takes the button on its own object when created and listens to its clicks
/// only while enabled, so it works again after being hidden.
class GetBackButton : public engine::Component {
public:
    /// Authoring aid: `OnValidate` copies the active scene's name into `BackSceneName`.
    bool LoadCurrentScene = false;
    bool IsAsyncLoad = false;
    std::string BackSceneName;
    engine::Ref<engine::Button> _button;

    void LoadScene();
    /// For editing tools only; nothing calls it at run time.
    void OnValidate();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};

}  // namespace hub
