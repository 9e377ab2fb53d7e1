#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/input_script.h"

using namespace app;

TEST(Options, GoodAndBadArguments) {
    std::string error;
    auto o = ParseOptions({"--headless", "--seconds", "5", "--data-dir", "/tmp/x", "--seed", "7",
                           "--log", "--input", "play.txt", "--debug-lines"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(o->seconds, 5);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_TRUE(o->log);
    EXPECT_EQ(o->inputFile, "play.txt");
    EXPECT_TRUE(o->debugLines);

    struct Bad {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Bad& bad :
         {Bad{{"--seconds"}, "--seconds needs"}, Bad{{"--seconds", "five"}, "not a number"},
          Bad{{"--seconds", "-1"}, "not a number"}, Bad{{"--seed", "x"}, "not a whole number"},
          Bad{{"--data-dir", ""}, "empty"}, Bad{{"--fly"}, "unknown argument '--fly'"}}) {
        error.clear();
        EXPECT_FALSE(ParseOptions(bad.args, error));
        EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    }
}

TEST(InputScriptTest, ParsesAndRunsDueCommandsInOrder) {
    std::string error;
    auto script = InputScript::Parse(
        "# replay\n\n4.5 tap PlayButton\n5 tapat 960 540  # centre\n6 back\n7 quit\n8 tap Late\n",
        error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> did;
    InputScript::Actions actions;
    actions.tapName = [&](const std::string& n, std::string&) {
        did.push_back("tap " + n);
        return true;
    };
    actions.tapAt = [&](engine::Vector2 p) {
        did.push_back("at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    };
    actions.back = [&] { did.push_back("back"); };
    actions.quit = [&] { did.push_back("quit"); };
    EXPECT_TRUE(script->RunDue(4.4, actions, error));
    EXPECT_TRUE(did.empty());
    EXPECT_TRUE(script->RunDue(6.0, actions, error));
    EXPECT_EQ(did, (std::vector<std::string>{"tap PlayButton", "at 960,540", "back"}));
    EXPECT_TRUE(script->RunDue(100, actions, error));
    EXPECT_EQ(did.back(), "quit") << "quit stops the replay";
}

TEST(InputScriptTest, ErrorsNameTheLine) {
    std::string error;
    struct Row {
        const char* text;
        const char* message;
    };
    for (const Row& row : {Row{"1 tap\n", "input line 1: tap takes one object name"},
                           Row{"\n2 jump\n", "input line 2: unknown action 'jump'"},
                           Row{"x tap A\n", "input line 1: 'x' is not a time"},
                           Row{"3 back\n1 back\n", "input line 2: times must not decrease"},
                           Row{"1 tapat 3\n", "input line 1: tapat takes two numbers"}}) {
        error.clear();
        EXPECT_FALSE(InputScript::Parse(row.text, error));
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
    }
    auto script = InputScript::Parse("1 tap A\n2 tap Missing\n", error);
    InputScript::Actions actions;
    actions.tapName = [](const std::string& n, std::string&) { return n == "A"; };
    EXPECT_FALSE(script->RunDue(5, actions, error));
    EXPECT_EQ(error, "input line 2: cannot tap 'Missing': no such object");
}

TEST(Options, MuteComesFromTheFlagOrTheVariable) {
    std::string error;
    auto muted = ParseOptions({"--mute"}, error);
    ASSERT_TRUE(muted) << error;
    AppOptions plain;
    struct Case {
        const AppOptions* options;
        const char* variable;
        bool mute;
    };
    for (const Case& c :
         {Case{&*muted, nullptr, true}, Case{&plain, nullptr, false}, Case{&plain, "", false},
          Case{&plain, "0", false}, Case{&plain, "1", true}, Case{&plain, "yes", true},
          Case{&*muted, "0", true}}) {
        EXPECT_EQ(MuteRequested(*c.options, c.variable), c.mute)
            << c.options->mute << " " << (c.variable ? c.variable : "unset");
    }
    EXPECT_NE(std::string(Usage()).find("--mute"), std::string::npos);
}
