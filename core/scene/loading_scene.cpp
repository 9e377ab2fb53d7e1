/*
 * Assembles the loading scene in code: the profile and frame rate holders, then the canvas with
 * its title and bar, then the object that drives them. At run time the controller raises the
 * loader's `Value` in steps, the loader eases the fill image toward it and writes the percentage,
 * and the controller opens the next scene.
 */
#include "core/scene/loading_scene.h"

#include "core/profile/data_json.h"
#include "core/scene/change_scene.h"
#include "core/scene/loading_controller.h"
#include "engine/ui/ui_kit.h"

namespace core {

using namespace engine;

void BuildLoadingScene(Scene& scene) {
    scene.CreateObject("DataJSON")->AddComponentWith<DataJSON>([](DataJSON& d) {
        // The holder gets the same asset the games read, so the skins it loads reach them.
        d._playerSkin = &PlayerSkin::Shared();
    });
    scene.CreateObject("SetFps")->AddComponent<SetFps>()->_value = 60;

    GameObject* canvas = ui::MakeCanvas(scene);
    ui::AddImage(*ui::MakeFill("Background", canvas->transform()), Color::FromRGB(24, 28, 48));
    ui::AddText(*ui::MakeRect("Title", canvas->transform(), {0.5f, 0.5f}, {0, 180}, {1400, 200}),
                "Crew Games", 120, Color::white());

    GameObject* frame =
        ui::MakeRect("LoadingBar", canvas->transform(), {0.5f, 0.5f}, {0, -120}, {1200, 70});
    ui::AddImage(*frame, Color::FromRGB(60, 64, 90));
    GameObject* fillObject = ui::MakeFill("LoadingBarFill", frame->transform());
    Image* fill = ui::AddImage(*fillObject, Color::FromRGB(90, 200, 110));
    // The visible part follows the fill amount, which `ProgressLoader` changes every frame; the
    // rectangle itself keeps its full size.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    Text* percent = ui::AddText(
        *ui::MakeRect("LoadingPercent", canvas->transform(), {0.5f, 0.5f}, {0, -220}, {600, 90}),
        "0%", 64, Color::white());

    GameObject* loading = scene.CreateObject("Loading");
    // The loader is created before the controller, which needs a reference to it.
    auto* loader = loading->AddComponentWith<ProgressLoader>([&](ProgressLoader& p) {
        p.ProgressImage = fill;
        p.ProgressValue = percent;
    });
    loading->AddComponentWith<LoadingController>([&](LoadingController& c) { c._loader = loader; });
}

}  // namespace core
