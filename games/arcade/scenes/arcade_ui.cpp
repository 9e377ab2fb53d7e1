/*
 * Builds pieces that the arcade scenes have in common: a flat camera, a button of one size and
 * colour, and a screen with score, end panel and home button. The screen's pointers are returned
 * so that the scene can hand them to its game code, which shows and fills the parts that start
 * hidden.
 */
#include "games/arcade/scenes/arcade_ui.h"

#include "core/scene/change_scene.h"
#include "core/scene/loading_scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_kit.h"

namespace arcade {

using namespace engine;

namespace {

const Color kButton = Color::FromRGB(70, 150, 90);
const Color kPanel = Color::FromRGB(16, 18, 34, 225);

}  // namespace

Button* MakeArcadeButton(Transform& parent, const std::string& name, Vector2 anchor,
                         Vector2 position, const std::string& label) {
    return ui::MakeButton(name, parent, anchor, position, {360, 120}, label, kButton);
}

void MakeFlatCamera(Scene& scene, Color background) {
    RenderSettings::AddTo(scene, Projection::Plane2D);
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().localPosition = {0, 0, -10};
    cameraObject->AddComponentWith<Camera>([&](Camera& c) {
        // Half of the view's height: 540 above and 540 below the centre give the 1080 units.
        c.orthographicSize = 540;
        c.backgroundColor = background;
    });
}

ArcadeScreen MakeArcadeScreen(Scene& scene, const std::string& hint) {
    ArcadeScreen s;
    s.canvas = ui::MakeCanvas(scene);
    Transform& root = s.canvas->transform();

    s.score = ui::AddText(*ui::MakeRect("Score", root, {0.5f, 1}, {0, -80}, {800, 110}), "Score: 0",
                          72, Color::white());
    // `GameManager_Circle::StartGame` shows it and `EndGame` hides it again.
    s.score->gameObject().SetActive(false);

    s.endPanel = ui::MakeRect("EndPanel", root, {0.5f, 0.5f}, {0, 0}, {900, 560});
    ui::AddImage(*s.endPanel, kPanel);
    ui::AddText(*ui::MakeRect("Title", s.endPanel->transform(), {0.5f, 1}, {0, -80}, {800, 100}),
                "Game over", 72, Color::white());
    // `EndGame` looks this child up by the name "Score"; under another name the panel would keep
    // showing 0.
    ui::AddText(*ui::MakeRect("Score", s.endPanel->transform(), {0.5f, 0.5f}, {0, 50}, {800, 100}),
                "Your score: 0", 64, Color::FromRGB(250, 220, 90));
    ui::AddText(*ui::MakeRect("Hint", s.endPanel->transform(), {0.5f, 0.5f}, {0, -50}, {800, 70}),
                hint, 40, Color::FromRGB(200, 205, 220));
    s.endPanel->SetActive(false);

    GameObject* changer = scene.CreateObject("SceneChanger");
    Ref<core::ChangeScene> change = changer->AddComponent<core::ChangeScene>();
    s.home = ui::MakeButton("HomeButton", root, {0, 1}, {150, -80}, {240, 110}, "Home",
                            Color::FromRGB(90, 100, 140));
    // The handler keeps a `Ref` and tests it at each press, so a null one makes the press do
    // nothing.
    s.home->onClick.Subscribe(s.home, [change] {
        if (change) change->Change(core::kLoadingScene);
    });
    return s;
}

}  // namespace arcade
