#include "games/hub_hunt/menu/menu_script.h"

#include <memory>

#include <fmt/format.h>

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

void MenuScript::SetBar(float value) {
    if (engine::Slider* bar = _progerssBar.get()) bar->SetValue(value);
}

void MenuScript::EndLoad() {
    loading_ = false;
    if (engine::GameObject* window = LoadingWindow.get()) window->SetActive(false);
}

engine::Routine MenuScript::Async_Load_Scene(std::string SceneNameForAsink) {
    if (loading_) {
        engine::Log::Info(
            fmt::format("'{}' is ignored: a scene change is running", SceneNameForAsink), this);
        co_return;
    }
    loading_ = true;
    engine::World& world = this->world();

    const ScreenOrientation before = Screen::orientation();
    if (SceneNameForAsink == kPortraitScene) SetPortraitResolution();
    engine::Ref<engine::Scene> current = world.GetActiveScene();
    if (engine::GameObject* window = LoadingWindow.get()) window->SetActive(true);

    std::shared_ptr<engine::AsyncOperation> asynk_operation =
        world.LoadSceneAsync(SceneNameForAsink, engine::LoadSceneMode::Additive);
    if (!asynk_operation) {
        // A game that this build does not carry: nothing may stay half-done.
        if (Screen::orientation() != before) LandscapeThenFree();
        EndLoad();
        engine::Log::Error(fmt::format("The game '{}' is not in this build; the hub stays open",
                                       SceneNameForAsink),
                           this);
        co_return;
    }
    while (!asynk_operation->isDone()) {
        SetBar(asynk_operation->progress() * 0.7f);
        co_await engine::NextFrame();
    }

    SetBar(0.6f);
    float updateCount = 5;
    int i = 1;
    for (;;) {
        SetBar(0.6f + static_cast<float>(i) / updateCount * 0.3f);
        updateCount -= 1;
        co_await engine::EndOfFrame();
        i += 1;
        if (static_cast<float>(i) > updateCount) break;
    }

    engine::Scene* hub = current.get();
    asynk_operation = hub ? world.UnloadSceneAsync(*hub) : nullptr;
    if (asynk_operation) {
        while (!asynk_operation->isDone()) {
            SetBar(0.9f + asynk_operation->progress() * 0.1f);
            co_await engine::NextFrame();
        }
    }
    // Reached only when this component outlives the hub (it survives scene changes).
    EndLoad();
}

}  // namespace hub
