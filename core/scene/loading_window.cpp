/*
 * Builds the loading window from the background up and hands back its slider through `bar`, so
 * that the caller can put both into a `BarSceneChange`.
 */
#include "core/scene/loading_window.h"

#include "engine/ui/ui_kit.h"

namespace core {

using namespace engine;

GameObject* BuildLoadingWindow(Transform& canvas, Slider*& bar, float width) {
    GameObject* window = ui::MakeFill("LoadingWindow", canvas);
    ui::AddImage(*window, Color::FromRGB(16, 18, 32));
    ui::AddText(
        *ui::MakeRect("LoadingTitle", window->transform(), {0.5f, 0.5f}, {0, 120}, {width, 140}),
        "Loading...", 90, Color::white());
    GameObject* frame =
        ui::MakeRect("LoadingBar", window->transform(), {0.5f, 0.5f}, {0, -80}, {width, 60});
    ui::AddImage(*frame, Color::FromRGB(60, 64, 90));
    GameObject* fill = ui::MakeFill("LoadingBarFill", frame->transform());
    ui::AddImage(*fill, Color::FromRGB(90, 200, 110));
    bar = frame->AddComponent<Slider>();
    bar->interactable = false;
    bar->transition = Selectable::Transition::None;
    // The slider shows its value through this rectangle, unlike the loading scene's bar, which
    // changes an image's fill amount.
    bar->fillRect = fill->GetComponent<RectTransform>();
    bar->SetValueWithoutNotify(0);
    // `LoadBehindBar` shows the window when a change starts and hides it again only when the load
    // is refused.
    window->SetActive(false);
    return window;
}

}  // namespace core
