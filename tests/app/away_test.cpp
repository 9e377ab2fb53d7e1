/*
 * Checks the script commands that leave the game for a while and that type text, each at the
 * parser and then in a running headless game. The plain tests parse a few lines, let RunDue play
 * them into recording callbacks and compare what was recorded. The AwayGameTest cases use the
 * fixture's game: one replays an input file frame by frame, the other calls the typing function
 * directly on objects of the hub.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/input_script.h"
#include "app_fixture.h"
#include "engine/time/clock.h"
#include "engine/ui/input_field.h"

namespace apptest {
namespace {

TEST(AwayInputTest, ParsesTheSecondsAndRefusesBadOnes) {
    std::string error;
    auto script = app::InputScript::Parse("2 away 60\n3 away 0.5\n", error);
    ASSERT_TRUE(script) << error;
    std::vector<double> away;
    app::InputScript::Actions actions;
    actions.away = [&](double s) { away.push_back(s); };
    // Time 10 is past both lines, so this one call plays both, in the order of the file.
    EXPECT_TRUE(script->RunDue(10, actions, error));
    EXPECT_EQ(away, (std::vector<double>{60, 0.5}));
    // In turn: no number, a negative one, a word, and one argument too many.
    for (const char* bad : {"1 away\n", "1 away -5\n", "1 away x\n", "1 away 1 2\n"}) {
        error.clear();
        EXPECT_FALSE(app::InputScript::Parse(bad, error)) << bad;
        EXPECT_NE(error.find("input line 1: away takes"), std::string::npos) << error;
    }
}

class AwayGameTest : public AppTest {
protected:
    AwayGameTest() : AppTest("away") {}
};

TEST_F(AwayGameTest, TheWallClockMovesOnBetweenAPauseAndAResumeWhileGameTimeStands) {
    std::string input = (dir / "away.input").string();
    std::ofstream(input) << "1 away 3600\n";
    app::AppOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    options.inputFile = input;
    game = std::make_unique<app::GameApp>(options);
    std::string error;
    ASSERT_TRUE(game->Start(error)) << error;
    std::vector<bool> pauses;
    int id = world().applicationPauseChanged.Subscribe([&](bool p) { pauses.push_back(p); });

    while (world().time().time < 0.99) ASSERT_TRUE(game->Frame(kFrame, error)) << error;
    // The loop leaves game time at 0.99 or just past it, so the line due at 1 is expected within
    // the single frame between these readings and the checks.
    const engine::DateTime before = engine::Clock::UtcNow();
    const double gameTime = world().time().time;
    ASSERT_TRUE(game->Frame(kFrame, error)) << error;
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The hour shows on the wall clock, with 30 seconds of room for the real time spent, while
    // game time gains just one frame.
    EXPECT_NEAR((engine::Clock::UtcNow() - before).TotalSeconds(), 3600, 30);
    EXPECT_NEAR(world().time().time - gameTime, kFrame, 1e-9);
    EXPECT_FALSE(world().applicationPaused());
    // The callback holds a reference to the local list, so it must be gone before the test body
    // ends; the game lives on in the fixture.
    world().applicationPauseChanged.Unsubscribe(id);
}

TEST(TypeInputTest, TypesTheRestOfTheLineIntoTheNamedField) {
    std::string error;
    auto script = app::InputScript::Parse(
        "1 type CodeInput CREW PET  # a comment\n2 type Name Ölçü\n3 type Missing x\n", error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> typed;
    app::InputScript::Actions actions;
    // The returned bool decides: why is filled on each call, yet the first two lines count as
    // played and only the third fails.
    actions.type = [&](const std::string& name, const std::string& text, std::string& why) {
        typed.push_back(name + "=" + text);
        why = "no active object has that name";
        return name != "Missing";
    };
    EXPECT_FALSE(script->RunDue(10, actions, error));
    // The text keeps its inner space and its non-ASCII letters, and loses the comment with the
    // blanks before it.
    EXPECT_EQ(typed, (std::vector<std::string>{"CodeInput=CREW PET", "Name=Ölçü", "Missing=x"}));
    EXPECT_EQ(error, "input line 3: cannot type into 'Missing': no active object has that name");
    error.clear();
    EXPECT_FALSE(app::InputScript::Parse("1 type CodeInput\n", error));
    EXPECT_NE(error.find("input line 1: type takes"), std::string::npos) << error;
}

TEST_F(AwayGameTest, ATypedLineReachesTheFieldAndAnObjectWithoutOneStopsTheReplay) {
    StartToHub();
    engine::GameObject* go = world().CreateObject("Field");
    auto* field = go->AddComponent<engine::InputField>();
    std::string why;
    ASSERT_TRUE(app::TypeIntoField("Field", "CREWPET", why)) << why;
    EXPECT_EQ(field->text(), "CREWPET");
    EXPECT_TRUE(field->isFocused());
    // This button exists in the hub but cannot be typed into, a different refusal from the unknown
    // name below.
    EXPECT_FALSE(app::TypeIntoField("ShopButton", "x", why));
    EXPECT_EQ(why, "it has no input field");
    EXPECT_FALSE(app::TypeIntoField("Nowhere", "x", why));
}

}  // namespace
}  // namespace apptest
