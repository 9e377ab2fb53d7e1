#include "core/scene/change_scene.h"
#include "core/scene/loading_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_kit.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/scenes/arena_panels.h"
#include "games/bot_arena/scenes/arena_scenes.h"
#include "games/bot_arena/scenes/wallet_label.h"

namespace bot_arena {

using namespace engine;
namespace arena = Minigames::Skarnvale::Scripts;

void BuildArenaMenuScene(Scene& scene) {
    AddSounds(scene);
    GameObject* canvas = ui::MakeCanvas(scene, "Canvas");
    Transform& c = canvas->transform();
    ui::AddImage(*ui::MakeFill("Background", c), Color::FromRGB(40, 46, 70));
    ui::AddText(*ui::MakeRect("Title", c, {0.5f, 1}, {0, -180}, {1400, 180}), "BOT ARENA", 150,
                Color::FromRGB(250, 200, 60));
    ui::AddText(*ui::MakeRect("Subtitle", c, {0.5f, 1}, {0, -310}, {1600, 80}),
                "Grab a weapon from the air drops, take out the bots, be the last one standing",
                44);
    GameObject* wallet = ui::MakeRect("t_gold", c, {0.5f, 1}, {0, -420}, {1000, 80});
    Text* walletText = ui::AddText(*wallet, "", 52);
    wallet->AddComponent<WalletLabel>()->label = walletText;

    auto* manager = scene.CreateObject("GameManager")
                        ->AddComponentWith<arena::GameManager>([](arena::GameManager& m) {
                            m.inMenu = true;
                            FillTemplates(m);
                        });
    Button* play = ui::MakeButton("b_Play", c, {0.5f, 0.5f}, {0, -80}, {520, 170}, "PLAY",
                                  Color::FromRGB(60, 170, 90));
    Ref<arena::GameManager> ref = manager;
    play->onClick.Subscribe(play, [ref] {
        if (arena::GameManager* m = ref.get()) m->ButtonNoThx();
    });
    Button* home = ui::MakeButton("HomeButton", c, {0, 1}, {170, -90}, {260, 110}, "Home",
                                  Color::FromRGB(70, 130, 220));
    auto* change = home->gameObject().AddComponent<core::ChangeScene>();
    Ref<core::ChangeScene> changeRef = change;
    home->onClick.Subscribe(home, [changeRef] {
        if (core::ChangeScene* s = changeRef.get()) s->Change(core::kLoadingScene);
    });
    panels::AddLoadingPanel(c);
}

}  // namespace bot_arena
