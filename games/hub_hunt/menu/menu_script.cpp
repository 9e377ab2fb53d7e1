#include "games/hub_hunt/menu/menu_script.h"

#include <memory>

#include <fmt/format.h>

#include "core/scene/bar_scene_change.h"
#include "engine/base/log.h"
#include "engine/object/world.h"
#include "engine/platform/links.h"
#include "engine/ui/screen.h"

namespace hub {

using engine::Screen;
using engine::ScreenOrientation;

namespace {

// The hub's own orientation rule, also used to undo a turn for a load that cannot begin.
void LandscapeThenFree() {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

}  // namespace

void MenuScript::Start() {
    LandscapeThenFree();
}

void MenuScript::OnDisable() {
    // Deactivation stops the routine, so a change that was running is over.
    loading_ = false;
}

void MenuScript::ChangeScene(const std::string& SceneName) {
    if (loading_) {
        engine::Log::Info(fmt::format("'{}' is ignored: a scene change is running", SceneName),
                          this);
        return;
    }
    engine::SoundEvents::PlayOneShot(OkSound(), engine::Vector3::zero());
    StartRoutine(Async_Load_Scene(SceneName));
}

void MenuScript::OpenLink(const std::string& url) {
    engine::SoundEvents::PlayOneShot(OkSound(), engine::Vector3::zero());
    engine::Links::OpenURL(url);
}

void MenuScript::PlayStepSound() {
    engine::SoundEvents::PlayOneShot(StepSound(), engine::Vector3::zero());
}

void MenuScript::SetPortraitResolution() {
    Screen::SetOrientation(ScreenOrientation::Portrait);
}

void MenuScript::EndLoad() {
    loading_ = false;
    if (engine::GameObject* window = LoadingWindow.get()) window->SetActive(false);
}

engine::Routine MenuScript::Async_Load_Scene(std::string SceneNameForAsink) {
    auto before = std::make_shared<ScreenOrientation>(Screen::orientation());
    core::BarSceneChange change;
    change.window = LoadingWindow;
    change.bar = _progerssBar;
    change.beforeLoad = [this, before, SceneNameForAsink] {
        if (loading_) {
            engine::Log::Info(
                fmt::format("'{}' is ignored: a scene change is running", SceneNameForAsink), this);
            return false;
        }
        loading_ = true;
        *before = Screen::orientation();
        if (SceneNameForAsink == kPortraitScene) SetPortraitResolution();
        return true;
    };
    change.refused = [this, before, SceneNameForAsink] {
        // A game that this build does not carry: nothing may stay half-done.
        if (Screen::orientation() != *before) LandscapeThenFree();
        EndLoad();
        engine::Log::Error(fmt::format("The game '{}' is not in this build; the hub stays open",
                                       SceneNameForAsink),
                           this);
    };
    // Reached only when this component outlives the hub (it survives scene changes).
    change.done = [this] { EndLoad(); };
    return core::LoadBehindBar(std::move(SceneNameForAsink), std::move(change));
}

}  // namespace hub
