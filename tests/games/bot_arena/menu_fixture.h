#pragma once

#include <string>

#include "core/profile/player_skin.h"
#include "core/profile/wallet.h"
#include "engine/audio/audio_record.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/raster.h"
#include "engine/render/render_pass.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "games/bot_arena/menu/menu.h"
#include "games/bot_arena/rewards/ads_go.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/scenes/arena_scenes.h"
#include "games/scene_names.h"
#include "support/test_environment.h"

namespace arenatest {

using namespace engine;
namespace arena = Minigames::Skarnvale::Scripts;

/// The arena's real menu scene in a world of its own, stepped at 60 frames a second; the games
/// it starts are plain scenes that only record which one opened.
class MenuTest : public testsupport::EnvironmentTest {
protected:
    World world;
    double dt = 1.0 / 60;

    void SetUp() override {
        Random::InitState(7);
        core::PlayerSkin& skin = core::PlayerSkin::Shared();
        skin.AvaliableMaterials = {0};
        skin.AvaliableHats = {0};
        skin.CurrentMaterial = skin.CurrentHat = 0;
        std::vector<SceneEntry> list{
            {"Loading", [](Scene&) {}},
            {games::kArenaScene, bot_arena::BuildArenaMenuScene},
            {bot_arena::kTutorialScene, [](Scene& s) { s.CreateObject("GameMark"); }}};
        for (const char* stage : bot_arena::kStageScenes)
            list.push_back({stage, [](Scene& s) { s.CreateObject("GameMark"); }});
        world.SetBuildList(list);
    }
    /// Opens the menu and runs its first frame.
    void OpenMenu() {
        ASSERT_TRUE(world.LoadSceneNow(games::kArenaScene));
        world.Step(dt);
    }
    void RunFor(double seconds) {
        const double end = world.time().time + seconds;
        while (world.time().time + dt * 0.5 < end) world.Step(dt);
    }
    arena::Menu& Menu() { return *world.Find("MenuManager")->GetComponent<arena::Menu>(); }
    std::string TextOf(const char* name) { return world.Find(name)->GetComponent<Text>()->text; }
    /// The scene that is open once pending loads are done.
    std::string OpenScene() {
        world.Step(dt);
        return world.GetActiveScene()->name();
    }
    /// The colour the main camera draws at a world point, on a 1280 x 720 frame.
    Color32 PixelAt(Vector3 point) {
        Screen::SetResolution(1280, 720);
        const Vector3 screen = Camera::main()->WorldToScreenPoint(point);
        PixelBuffer frame;
        SoftwareRasterizer().Draw(RenderPass::Build(world), frame);
        const Color32 pixel = frame.AtScreen({screen.x, screen.y});
        Screen::SetResolution(1920, 1080);
        return pixel;
    }
    Button* Cell(const char* screen, int index) {
        Transform* cell = world.Find(screen)->transform().FindDeep(std::to_string(index));
        return cell ? cell->gameObject().GetComponent<Button>() : nullptr;
    }
};

}  // namespace arenatest
