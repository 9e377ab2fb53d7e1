#include "games/pet/scenes/pet_scene.h"

#include "core/profile/data_json.h"
#include "core/scene/change_scene.h"
#include "core/scene/loading_scene.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/ui_kit.h"
#include "games/pet/scenes/pet_care.h"
#include "games/pet/scenes/pet_panels.h"
#include "games/pet/scenes/pet_shop.h"
#include "games/pet/sound/sound_controller.h"

namespace pet {

using namespace engine;

namespace {

// The room seen from the side: a wall, a floor, and the pet standing on it.
GameObject* BuildRoomAndPet(Scene& scene) {
    RenderSettings::AddTo(scene, Projection::Plane2D);
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::FromRGB(34, 40, 70);
    camera->orthographicSize = 5;
    cameraObject->AddComponent<AudioListener>();

    GameObject* floor = scene.CreateObject("Floor");
    floor->transform().localPosition = {0, -3.6f, 0};
    ShapeRenderer::Add(*floor, ShapeKind::Rectangle, {24, 3}, Color::FromRGB(70, 62, 90), -10);
    ShapeRenderer::Add(*floor, ShapeKind::Rectangle, {24, 0.15f}, Color::FromRGB(110, 100, 140), -9,
                       {0, 1.45f});

    // The figure is a child, so its action clips pose it about its place on the floor.
    GameObject* pet = scene.CreateObject("Pet");
    pet->transform().localPosition = {1.2f, -0.6f, 0};
    // Its looks are the body variants the clothes choose between (added with the shop).
    return scene.CreateObject("PetBody", &pet->transform());
}

}  // namespace

void BuildPetScene(Scene& scene) {
    GameObject* pet = BuildRoomAndPet(scene);
    GameObject* canvas = ui::MakeCanvas(scene, "Canvas");
    Transform& ct = canvas->transform();
    auto bars = pet_panels::BuildNeedBars(ct);
    GameObject* happy = pet_care::BuildCare(scene, ct, bars, *pet);
    pet_panels::BuildSoundBoard(scene);
    pet_panels::BuildMusicButton(ct);

    Button* home = ui::MakeButton("PetHomeButton", ct, {1, 1}, {-130, -90}, {200, 120}, "Home",
                                  Color::FromRGB(200, 70, 70));
    auto* changer = home->gameObject().AddComponent<core::ChangeScene>();
    Ref<core::ChangeScene> changeRef = changer;
    home->onClick.Subscribe(home, [changeRef] {
        Managers::SoundController::Call(&Managers::SoundController::Click);
        // The bars' risen fills go with the profile; the next scene's holder reloads it.
        if (core::DataJSON::User) core::DataJSON::Save(nullptr);
        if (core::ChangeScene* c = changeRef.get()) c->Change(core::kLoadingScene);
    });
    pet_panels::BuildPrototype(ct);
    // The shop's windows and popups over everything else.
    pet_shop::BuildShop(scene, ct, *pet, happy);
    // The shop notice covers everything when it shows.
    if (Transform* shop = ct.Find("CristalShop")) shop->SetAsLastSibling();
}

}  // namespace pet
