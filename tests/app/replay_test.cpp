// Input files replayed into the real game, as `--input` plays them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app_fixture.h"
#include "engine/object/time.h"
#include "engine/physics/box_collider.h"
#include "engine/pointer/pointer_handler.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/input_field.h"
#include "games/hub_hunt/scenes/hub_scene.h"
#include "games/hub_hunt/scenes/hunt_scene.h"
#include "games/hub_hunt/vents/vents_system.h"

using namespace apptest;

namespace {

struct Crate : Component, PointerHandler {
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

class Replay : public AppTest {
protected:
    Replay() : AppTest("replay") {}

    /// A new game on the data directory that replays `script` (and quits after `seconds`).
    void StartWith(const std::string& script, double seconds = -1) {
        game.reset();
        std::string file = (dir / "replay.input").string();
        std::ofstream(file) << script;
        app::AppOptions options;
        options.headless = true;
        options.seconds = seconds;
        options.dataDir = dir.string();
        options.inputFile = file;
        game = std::make_unique<app::GameApp>(options);
        std::string error;
        ASSERT_TRUE(game->Start(error)) << error;
    }
    /// Frames of the headless loop until `seconds` of real time; false on a replay error.
    bool PlayUntil(double seconds) {
        while (!world().hasQuit() && game->RealTime() + 1e-9 < seconds)
            if (!game->Frame(kFrame, error)) return false;
        return true;
    }

    std::string error;
};

TEST_F(Replay, TapsAWorldObjectByNameAtItsCollidersScreenPoint) {
    StartWith("6 tap Crate\n6.5 tap Crate\n7 tap Nowhere\n");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHubScene, 6));
    ASSERT_LT(game->RealTime(), 6) << "the hub comes before the taps";

    // A crate on a stretch of the hub's floor that no user interface covers.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    Vector3 floor = camera->ScreenToWorldPoint({1000, 300, 0});
    GameObject* go = world().GetActiveScene()->CreateObject("Crate");
    go->transform().SetPosition({floor.x, 0.5f, floor.z});
    go->AddComponent<BoxCollider>();
    Crate* crate = go->AddComponent<Crate>();

    EXPECT_FALSE(PlayUntil(8));
    EXPECT_EQ(crate->clicks, 2) << "each tap is delivered in the frame after it";
    EXPECT_EQ(error.rfind("input line 3: cannot tap 'Nowhere'", 0), 0u) << error;
}

TEST_F(Replay, GoesOnWhileTheGameHoldsTimeAtScaleZero) {
    // "Ads & extras" asks the consent question first and holds game time still until answered.
    StartWith(
        "5 tap ServicesButton\n"
        "7 tap Accept\n"
        "8 quit\n");
    EXPECT_TRUE(PlayUntil(6.5)) << error;
    ASSERT_EQ(Time::timeScale(), 0.0f) << "the question holds the game";
    double frozen = world().time().time;
    EXPECT_TRUE(PlayUntil(100)) << error;
    EXPECT_TRUE(world().hasQuit()) << "the replay went on to its quit";
    EXPECT_GT(world().time().time, frozen) << "answered, so time moved again";
    EXPECT_EQ(PlayerPrefs::GetInt("npa", -1), 0);
}

TEST_F(Replay, WalksTheImposterIntoAVentWithKeys) {
    // The imposter starts at (0, -7.5); a vent is at (-2.5, -8.5), left and a little down.
    StartWith(
        "5    tap HuntButton\n"
        "7    key A down\n"
        "7.55 key A up\n"
        "7.6  key S down\n"
        "7.8  key S up\n"
        "8.5  tap VentsEnter\n");
    ASSERT_TRUE(PlayUntil(6.9)) << error;
    ASSERT_EQ(world().GetActiveScene()->name(), hub_hunt::kHuntScene);
    auto* vents = world().FindObjectOfType<hunt::VentsSystem>();
    ASSERT_NE(vents, nullptr);
    EXPECT_FALSE(world().Find("VentsEnter")) << "not at a vent before the walk";
    EXPECT_TRUE(PlayUntil(9)) << error;
    EXPECT_TRUE(vents->isInside())
        << "the walk ended on the vent and its button took the imposter in";
}

// Keys reach a focused field as the window's keys do: Backspace deletes, Return submits, and the
// letters that steer stay away from the game while the field has them.
TEST_F(Replay, KeysEditAFocusedFieldAndStayAwayFromTheGame) {
    StartWith(
        "6   type Field abcd\n"
        "6.2 key Backspace down\n"
        "6.3 key Backspace up\n"
        "6.4 key W down\n"
        "6.6 key Return down\n"
        "6.7 key Return up\n"
        "6.8 key W up\n"
        "7   key W down\n");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHubScene, 6));
    ASSERT_LT(game->RealTime(), 6);
    GameObject* go = world().GetActiveScene()->CreateObject("Field");
    auto* field = go->AddComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe(field, [&](const std::string& text) { ended.push_back(text); });

    ASSERT_TRUE(PlayUntil(6.5)) << error;
    EXPECT_EQ(field->text(), "abc");
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "the field has the letter";
    ASSERT_TRUE(PlayUntil(6.75)) << error;
    EXPECT_FALSE(field->isFocused()) << "Return submitted the edit";
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    ASSERT_TRUE(PlayUntil(7.1)) << error;
    EXPECT_TRUE(Input::GetKey(KeyCode::W)) << "with no field focused the key steers again";
}

TEST_F(Replay, PressDragAndReleaseTurnTheHubsPlanetWhileThePointerIsHeld) {
    // Where the planet shows: the hub is laid out the same in every run.
    StartToHub();
    GameObject* shown = world().Find("Planet");
    ASSERT_NE(shown, nullptr);
    Vector3 at = Camera::main()->WorldToScreenPoint(shown->transform().position());
    StartWith(
        fmt::format("6 press {0} {1}\n6.5 drag {2} {1}\n7 release\n", at.x, at.y, at.x + 120));
    ASSERT_TRUE(PlayUntil(5.9)) << error;
    GameObject* planet = world().Find("Planet");
    ASSERT_NE(planet, nullptr);
    const Vector3 before = planet->transform().right();

    ASSERT_TRUE(PlayUntil(6.4)) << error;
    EXPECT_NEAR(Vector3::Angle(before, planet->transform().right()), 0, 1e-3f)
        << "a press alone turns nothing";
    ASSERT_TRUE(PlayUntil(6.9)) << error;
    // One move of 120 pixels, at half a degree per pixel and second, over one frame.
    EXPECT_NEAR(Vector3::Angle(before, planet->transform().right()), 120 * 0.5f / 60, 0.05f);
    const Vector3 dragged = planet->transform().right();
    ASSERT_TRUE(PlayUntil(8)) << error;
    EXPECT_NEAR(Vector3::Angle(dragged, planet->transform().right()), 0, 1e-3f)
        << "held still and then released, the planet rests";
}

TEST_F(Replay, SecondsCountRealTimeWhileTheGameHoldsItsTimeStill) {
    StartWith("5 tap ServicesButton\n", 8);
    EXPECT_EQ(game->RunHeadless(), 0);
    EXPECT_NEAR(game->RealTime(), 8, kFrame);
    EXPECT_LT(world().time().time, 5.5) << "the consent question held game time after the tap";
}

TEST_F(Replay, AFileThatCannotBePlayedStopsTheGameBeforeItStarts) {
    struct Row {
        const char* text;  // nothing: the path is a directory
        const char* message;
    };
    const std::filesystem::path file = dir / "replay.input";
    for (const Row& row : {Row{nullptr, "is a directory"},
                           Row{"4 tap ShopButton\n5 quit now\n",
                               "input line 2: quit takes nothing after it, not 'now'"},
                           Row{"4 key A up\n", "input line 1: key A up: it is not held down"},
                           Row{"4 release\n", "input line 1: release: the pointer is not down"},
                           Row{"4 \x1b[2J\n", "input line 1: unknown action '\\x1b[2J'"}}) {
        SCOPED_TRACE(row.message);
        std::filesystem::remove_all(file);
        if (row.text)
            std::ofstream(file) << row.text;
        else
            std::filesystem::create_directory(file);
        app::AppOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.inputFile = file.string();
        app::GameApp refused(options);
        std::string why;
        EXPECT_FALSE(refused.Start(why));
        EXPECT_NE(why.find(row.message), std::string::npos) << why;
    }
}

}  // namespace
