/*
 * Checks how the app reads its command line and its replay scripts, without starting a game. Both
 * parsers return a value that tests false on failure and leave the reason in the caller's string,
 * so the tests look for a fragment of that message. A parsed script does nothing by itself: RunDue
 * is given a time and a set of callbacks, and the tests record the calls in a list and compare it
 * with the expected order.
 */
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
    // A lone --seconds fails for want of a value, which is a different message from a value that
    // does not parse. A negative duration is refused with the same words as "five".
    for (const Bad& bad :
         {Bad{{"--seconds"}, "--seconds needs"}, Bad{{"--seconds", "five"}, "not a number"},
          Bad{{"--seconds", "-1"}, "not a number"}, Bad{{"--seed", "x"}, "not a whole number"},
          Bad{{"--data-dir", ""}, "empty"}, Bad{{"--fly"}, "unknown argument '--fly'"}}) {
        // Cleared for each row, so that a message left by the row before cannot satisfy the
        // search.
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
    // Returning true says the tap found its object. A false return makes RunDue stop with an
    // error, as the end of ErrorsNameTheLine shows.
    actions.tapName = [&](const std::string& n, std::string&) {
        did.push_back("tap " + n);
        return true;
    };
    actions.tapAt = [&](engine::Vector2 p) {
        did.push_back("at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    };
    actions.back = [&] { did.push_back("back"); };
    actions.quit = [&] { did.push_back("quit"); };
    // The first command is due at 4.5, so at 4.4 nothing runs, and having nothing to do still
    // counts as success.
    EXPECT_TRUE(script->RunDue(4.4, actions, error));
    EXPECT_TRUE(did.empty());
    // A command is due when its time equals the given time: "6 back" runs at 6.0, while "7 quit"
    // waits.
    EXPECT_TRUE(script->RunDue(6.0, actions, error));
    EXPECT_EQ(did, (std::vector<std::string>{"tap PlayButton", "at 960,540", "back"}));
    // Both "7 quit" and "8 tap Late" are due by 100, yet quit must remain the last entry.
    EXPECT_TRUE(script->RunDue(100, actions, error));
    EXPECT_EQ(did.back(), "quit") << "quit stops the replay";
}

TEST(InputScriptTest, ErrorsNameTheLine) {
    std::string error;
    struct Row {
        const char* text;
        const char* message;
    };
    // Pointer and key state is followed while parsing, so a release without a press, or a second
    // press while held, is refused before anything runs. Key names ignore case: "key W down"
    // followed by "key w down" is the same key pressed twice.
    for (const Row& row :
         {Row{"1 tap\n", "input line 1: tap takes one object name"},
          Row{"x tap A\n", "input line 1: 'x' is not a time"},
          Row{"3 back\n1 back\n", "input line 2: times must not decrease"},
          Row{"1 tapat 3\n", "input line 1: tapat takes two numbers"},
          Row{"5 quit now\n", "input line 1: quit takes nothing after it, not 'now'"},
          Row{"1 back 2\n", "input line 1: back takes nothing after it"},
          Row{"1 press 4\n", "input line 1: press takes two numbers"},
          Row{"1 drag 1 2\n", "input line 1: drag: the pointer is not down"},
          Row{"1 release\n", "input line 1: release: the pointer is not down"},
          Row{"1 press 1 2\n2 press 3 4\n", "input line 2: press: the pointer is held"},
          Row{"1 press 1 2\n2 tap A\n", "input line 2: tap: the pointer is held"},
          Row{"1 press 1 2\n2 release now\n", "release takes nothing after it"},
          Row{"1 key W\n", "input line 1: key takes a key name and down or up"},
          Row{"1 key W held\n", "input line 1: key takes a key name and down or up"},
          Row{"1 key Jump down\n", "input line 1: key: unknown key 'Jump'"},
          Row{"1 key W up\n", "input line 1: key W up: it is not held down"},
          Row{"1 key W down\n2 key w down\n", "input line 2: key W down: it is held"}}) {
        error.clear();
        EXPECT_FALSE(InputScript::Parse(row.text, error)) << row.text;
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
        // The action words in these rows are all known ones, so a mistake in their arguments must
        // not be reported as an unknown action.
        EXPECT_EQ(error.find("unknown action"), std::string::npos) << error;
    }
    auto script = InputScript::Parse("1 tap A\n2 tap Missing\n", error);
    InputScript::Actions actions;
    // Only A exists here. Parsing accepts any object name, so a missing object shows up only when
    // its tap runs.
    actions.tapName = [](const std::string& n, std::string&) { return n == "A"; };
    // Both taps are due at 5. The first succeeds and the second ends the run, with the script line
    // it came from in the message.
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
    // An unset variable or "0" does not mute, while "1" and "yes" both do. The flag wins over the
    // variable: with --mute given, "0" still mutes.
    for (const Case& c :
         {Case{&*muted, nullptr, true}, Case{&plain, nullptr, false}, Case{&plain, "", false},
          Case{&plain, "0", false}, Case{&plain, "1", true}, Case{&plain, "yes", true},
          Case{&*muted, "0", true}}) {
        EXPECT_EQ(MuteRequested(*c.options, c.variable), c.mute)
            << c.options->mute << " " << (c.variable ? c.variable : "unset");
    }
    EXPECT_NE(std::string(Usage()).find("--mute"), std::string::npos);
}

TEST(InputScriptTest, UnknownActionsAreNamed) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse("\n2 jump\n", error));
    EXPECT_NE(error.find("input line 2: unknown action 'jump'"), std::string::npos) << error;
}

TEST(InputScriptTest, PointerAndKeyActionsRunInOrderAndAReleaseIsWhereThePointerWasLast) {
    std::string error;
    auto script = InputScript::Parse(
        "1 press 10 20\n1.5 drag 30 40\n2 drag 50 60\n2.5 release\n"
        "3 key Left down\n3 key d down\n4 key LEFT up\n4 key D up\n4 key Escape down\n",
        error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> did;
    auto at = [&](const char* what) {
        // The list is captured by reference, but the label by value, because the parameter is gone
        // once the outer lambda has returned.
        return [&did, what](engine::Vector2 p) {
            did.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," +
                          std::to_string(int(p.y)));
        };
    };
    InputScript::Actions actions;
    actions.press = at("press");
    actions.drag = at("drag");
    actions.release = at("release");
    actions.key = [&](engine::KeyCode key, bool down) {
        did.push_back("key " + std::to_string(static_cast<int>(key)) + (down ? " down" : " up"));
    };
    EXPECT_TRUE(script->RunDue(10, actions, error));
    // Expected entries are built from the same enum values as the recorded ones, so the test does
    // not depend on their numbers.
    auto key = [](engine::KeyCode k, const char* how) {
        return "key " + std::to_string(static_cast<int>(k)) + how;
    };
    // The release has no coordinates in the script and takes 50,60 from the last drag. Commands
    // sharing a time, such as the three at 4, run in file order. Escape is still down at the end,
    // which the parser accepts.
    EXPECT_EQ(did, (std::vector<std::string>{
                       "press 10,20", "drag 30,40", "drag 50,60", "release 50,60",
                       key(engine::KeyCode::LeftArrow, " down"), key(engine::KeyCode::D, " down"),
                       key(engine::KeyCode::LeftArrow, " up"), key(engine::KeyCode::D, " up"),
                       key(engine::KeyCode::Escape, " down")}));
}

TEST(InputScriptTest, ByteOrderMarkIsSkippedAndEchoedTextIsEscapedAndCut) {
    std::string error;
    // The mark is a separate literal because a hex escape takes in every hex digit that follows:
    // written together, the 1 of "1 quit" would become part of the last escape.
    auto script = InputScript::Parse(
        "\xEF\xBB\xBF"
        "1 quit\n",
        error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->commands().size(), 1u);

    // Control bytes must come back as visible escapes, so that printing the message cannot
    // recolour a terminal.
    EXPECT_FALSE(InputScript::Parse("1 \x01\x1b[31mred\x7f\n", error));
    EXPECT_NE(error.find("unknown action '\\x01\\x1b[31mred\\x7f'"), std::string::npos) << error;

    // About four million characters in one word: the message keeps 200 of them and stays under 300
    // bytes.
    std::string longLine = "1 " + std::string(4 << 20, 'x') + "\n";
    EXPECT_FALSE(InputScript::Parse(longLine, error));
    EXPECT_LT(error.size(), 300u);
    EXPECT_NE(error.find("'" + std::string(200, 'x') + "...'"), std::string::npos);

    // A character is not cut in the middle, and one past the limit is cut whole.
    std::string wide;
    for (int i = 0; i < 201; ++i) wide += "\xC3\xA9";  // e with an acute accent
    // The limit counts characters, not bytes: 201 characters of two bytes each make 402 bytes, and
    // the first 200 characters, 400 bytes, are kept.
    EXPECT_EQ(InputScript::Echo(wide), wide.substr(0, 400) + "...");
    EXPECT_EQ(InputScript::Echo("tab\there\n"), "tab\\there\\n");
}

TEST(InputScriptTest, AFileThatCannotBeReadIsAnError) {
    std::string error;
    // A directory does exist, so it gets a message of its own, apart from the one for a missing
    // file.
    EXPECT_FALSE(InputScript::Load(testing::TempDir(), error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
    EXPECT_FALSE(InputScript::Load(testing::TempDir() + "/no-such-replay.input", error));
    EXPECT_NE(error.find("cannot read the input file"), std::string::npos) << error;
}
