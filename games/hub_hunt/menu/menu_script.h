#pragma once

#include <string>

#include "core/base/singleton.h"
#include "engine/audio/sound_events.h"
#include "engine/object/game_object.h"
#include "engine/object/routine.h"
#include "engine/object/scene.h"
#include "engine/ui/slider.h"
#include "games/scene_names.h"

namespace hub {

/// The hub's menu controller: changes to a game's scene behind a loading window with a progress
/// bar and then unloads the hub, opens external links and plays the hub's two sounds. When it
/// starts it turns the screen to landscape and then lets it rotate freely.
///
/// A scene change (`Async_Load_Scene`) loads the game additively while the bar shows 0.7 x the
/// load's progress (tested in the frame the load begins, then once a frame); when the load is
/// done the bar shows 0.6, then 0.66, 0.75 and 0.9 at the ends of three frames, and then the hub
/// scene is unloaded while the bar shows 0.9 + 0.1 x the unload's progress. Only "Sort Imposter"
/// turns the screen to portrait first.
///
/// One change runs at a time: a game button pressed while a load runs is ignored. A scene that is
/// not in the build hides the loading window again, logs an error and leaves the hub as it was.
/// Everything it touches is optional, so an instance made by `Instance()` with no scene data (no
/// window, no bar, no sounds) works too.
class MenuScript : public core::Singleton<MenuScript> {
public:
    /// The name the box-sort puzzle's scene has; the one change that turns the screen.
    static constexpr const char* kPortraitScene = games::kSortScene;

    /// The hub's canvas; no operation reads it.
    engine::Ref<engine::GameObject> _canvas;
    engine::Ref<engine::GameObject> LoadingWindow;
    /// Every value written lies between 0 and 1.
    engine::Ref<engine::Slider> _progerssBar;
    engine::EventReference _okSound;
    engine::EventReference _stepSound;

    const engine::EventReference& OkSound() const { return _okSound; }
    const engine::EventReference& StepSound() const { return _stepSound; }

    /// Bound to the game buttons: plays `OkSound` and starts `Async_Load_Scene`. Ignored (no
    /// sound) while a change runs.
    void ChangeScene(const std::string& SceneName);
    /// Bound to the link buttons: plays `OkSound` and opens `url` outside the game.
    void OpenLink(const std::string& url);
    void PlayStepSound();
    /// The scene change, as a routine to start on this component (the map buttons start it
    /// through `Instance()`, without a sound). When the hub holds this component, the routine ends
    /// with the hub's unload.
    engine::Routine Async_Load_Scene(std::string SceneNameForAsink);
    void SetPortraitResolution();

    /// A scene change is running.
    bool isLoading() const { return loading_; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void EndLoad();

    bool loading_ = false;
};

}  // namespace hub
