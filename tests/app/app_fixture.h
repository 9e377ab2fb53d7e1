#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/build_list.h"
#include "app/game_app.h"
#include "core/scene/loading_scene.h"
#include "engine/analytics/fake_analytics.h"
#include "engine/audio/audio_record.h"
#include "engine/audio/sound_events.h"
#include "engine/render/camera.h"
#include "engine/render/raster.h"
#include "engine/render/render_pass.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "games/hub_hunt/scenes/hub_scene.h"
#include "games/hub_hunt/scenes/hunt_scene.h"
#include "support/test_environment.h"

namespace apptest {

using namespace engine;

inline constexpr double kFrame = 1.0 / 60;

/// The real game on a fresh data directory of its own, run headless; a test may end it and start
/// a new one on the same directory, as a new process would.
class AppTest : public testsupport::EnvironmentTest {
protected:
    explicit AppTest(const std::string& name) {
        dir = std::filesystem::temp_directory_path() /
              ("crewgames-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~AppTest() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }

    /// A new game on the data directory, stepped until `scene` is the active scene and one frame
    /// more, so its components have started.
    void StartTo(const char* scene) {
        game.reset();
        app::AppOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        game = std::make_unique<app::GameApp>(options);
        std::string error;
        ASSERT_TRUE(game->Start(error)) << error;
        analytics::AnalyticsClient::Use(&events);
        ASSERT_TRUE(WaitForScene(scene, 6));
    }
    void StartToHub() { StartTo(hub_hunt::kHubScene); }

    /// Steps until `scene` is the active scene, then one frame more.
    bool WaitForScene(const char* scene, double seconds) {
        bool reached = world().RunUntil(
            [&] {
                Scene* s = world().GetActiveScene();
                return s && s->name() == scene;
            },
            seconds, kFrame);
        if (reached) world().Step(kFrame);
        return reached;
    }

    World& world() { return game->world(); }
    bool Shown(const char* name) { return world().Find(name) != nullptr; }
    void Tap(const std::string& name) {
        std::string why;
        ASSERT_TRUE(app::TapObjectByName(name, why)) << name << ": " << why;
        world().Step(kFrame);
    }
    std::string Label(const char* name) {
        GameObject* go = world().Find(name);
        Text* text = go ? go->GetComponent<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    /// The colour the camera draws at a world point, on a 1280 x 720 frame.
    Color32 PixelAt(Vector3 point) {
        Screen::SetResolution(1280, 720);
        Vector3 screen = Camera::main()->WorldToScreenPoint(point);
        PixelBuffer frame;
        SoftwareRasterizer().Draw(RenderPass::Build(world()), frame);
        Color32 pixel = frame.AtScreen({screen.x, screen.y});
        Screen::SetResolution(1920, 1080);
        return pixel;
    }
    static bool Near(Color32 p, Color c) {
        Color32 q = Color32::From(c);
        return std::abs(p.r - q.r) <= 2 && std::abs(p.g - q.g) <= 2 && std::abs(p.b - q.b) <= 2;
    }

    std::filesystem::path dir;
    std::unique_ptr<app::GameApp> game;
    analytics::FakeAnalyticsClient events;
};

}  // namespace apptest
