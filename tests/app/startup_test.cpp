/*
 * Runs the app headless on a temporary data directory and checks both the run and what it leaves
 * on disk. The tests cover a first start, a start on a store that cannot be parsed, and a replayed
 * input file. In the first two, the app lives in an inner block, so it is destroyed before
 * StoredProfile reads prefs.json. The loading scene gives way at 4 s, and the run lengths and tap
 * times are chosen around that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "support/test_environment.h"

namespace fs = std::filesystem;

namespace {

// The process id keeps parallel runs apart. The same name gives the same path within one process,
// so leftovers are removed first, and each pass of a loop begins with an empty directory.
fs::path FreshDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("crewgames-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The profile is JSON text held inside the store's JSON, hence the two parses. The ordered type
// keeps keys in file order, which the check for the first key relies on. Without a "UserData"
// entry the result is a null value; a missing or empty prefs.json makes the first parse throw.
nlohmann::ordered_json StoredProfile(const fs::path& dir) {
    std::ifstream in(dir / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    auto prefs = nlohmann::ordered_json::parse(text.str());
    // Find the "UserData" entry whatever the store's own layout around it.
    std::string profile;
    // Held in a std::function so that the lambda can call itself. It descends through objects
    // only, so an entry inside an array is not found.
    std::function<void(const nlohmann::ordered_json&)> walk = [&](const nlohmann::ordered_json& j) {
        if (!j.is_object()) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "UserData") {
                const auto& v = it.value();
                // The entry may be the text itself or an object that carries it under "value".
                profile = v.is_string() ? v.get<std::string>() : v.value("value", "");
                return;
            }
            walk(it.value());
        }
    };
    walk(prefs);
    return profile.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(profile);
}

TEST(Startup, FreshDirectoryReachesPositionOneAtFourSecondsAndStoresTheProfile) {
    testsupport::TestEnvironment env;
    fs::path dir = FreshDir("startup");
    app::AppOptions options;
    options.headless = true;
    options.seconds = 5;
    options.dataDir = dir.string();
    // Stays at -1 if the scene never loads, so the time check fails instead of passing by
    // accident.
    double loadedAt = -1;
    {
        app::GameApp game(options);
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        game.world().sceneLoaded.Subscribe([&](engine::Scene& s, engine::LoadSceneMode) {
            if (s.buildIndex() == 1) loadedAt = game.world().time().time;
        });
        EXPECT_EQ(game.RunHeadless(), 0);
        EXPECT_EQ(game.world().GetActiveScene()->buildIndex(), 1);
    }
    EXPECT_NEAR(loadedAt, 4.0, 1e-6);
    auto profile = StoredProfile(dir);
    ASSERT_TRUE(profile.is_object());
    EXPECT_EQ(profile.begin().key(), "$type");
    EXPECT_EQ(profile["Money"], 100);
    fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(Startup, UnreadableStoreIsSetAsideAndTheGameStarts) {
    testsupport::TestEnvironment env;
    // The first text is JSON cut off after a key, the second is not JSON at all.
    for (std::string bad :
         {std::string("{\"version\":1,\"values\":{\"UserData\":"), std::string("\x01garbage")}) {
        fs::path dir = FreshDir("garbage");
        { std::ofstream(dir / "prefs.json") << bad; }
        app::AppOptions options;
        options.headless = true;
        options.seconds = 4.5;
        options.dataDir = dir.string();
        // Opened before the app exists, so that messages from its start are caught too.
        engine::LogCapture log;
        {
            app::GameApp game(options);
            std::string error;
            ASSERT_TRUE(game.Start(error)) << error;
            EXPECT_EQ(game.RunHeadless(), 0);
        }
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "prefs.json"));
        bool setAside = false;
        for (auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().find("unreadable") == std::string::npos) continue;
            std::ifstream in(entry.path());
            std::stringstream kept;
            kept << in.rdbuf();
            // The damaged store must be kept byte for byte, under a name that contains
            // "unreadable".
            EXPECT_EQ(kept.str(), bad);
            setAside = true;
        }
        EXPECT_TRUE(setAside);
        // A new profile with the starting money has taken the place of the damaged one.
        EXPECT_EQ(StoredProfile(dir)["Money"], 100);
        fs::remove_all(dir);
    }
}

TEST(Startup, InputReplayTapsAButtonByNameAndReportsUnknownNames) {
    testsupport::TestEnvironment env;
    fs::path dir = FreshDir("replay");
    {
        std::ofstream(dir / "play.txt") << "# the hub's store button, after the loading scene\n"
                                           "4.5 tap ShopButton\n";
    }
    app::AppOptions options;
    options.headless = true;
    options.seconds = 9;
    options.dataDir = dir.string();
    options.inputFile = (dir / "play.txt").string();
    double tappedAt = -1;
    bool storeShown = false;
    {
        app::GameApp game(options);
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        // The button is looked up when scene 1 loads, since the replay taps it there. A failed
        // ASSERT leaves only this lambda, and tappedAt then stays at -1.
        game.world().sceneLoaded.Subscribe([&](engine::Scene& s, engine::LoadSceneMode) {
            if (s.buildIndex() != 1) return;
            engine::GameObject* shop = game.world().Find("ShopButton");
            ASSERT_NE(shop, nullptr);
            shop->GetComponent<engine::Button>()->onClick.Subscribe(
                [&] { tappedAt = game.world().time().time; });
        });
        EXPECT_EQ(game.RunHeadless(), 0);
        // Looked up while the game is alive. The run of 9 s leaves 4.5 s after the tap for the
        // walk.
        storeShown = game.world().Find("StorePanel") != nullptr;
    }
    EXPECT_NEAR(tappedAt, 4.5, 0.02);
    EXPECT_TRUE(storeShown) << "the walk to the store played out after the tap";

    { std::ofstream(dir / "bad.txt") << "\n4.5 tap NoSuchButton\n"; }
    options.inputFile = (dir / "bad.txt").string();
    app::GameApp game(options);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    // Capture starts after Start, so the text holds only what the run itself prints.
    testing::internal::CaptureStderr();
    EXPECT_NE(game.RunHeadless(), 0);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("input line 2: cannot tap 'NoSuchButton'"), std::string::npos)
        << printed;
    fs::remove_all(dir);
}

}  // namespace
