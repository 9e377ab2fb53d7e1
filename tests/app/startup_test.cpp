#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace {

fs::path FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("crewgames-test-" + name + "-" +
                                                std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

nlohmann::ordered_json StoredProfile(const fs::path& dir) {
    std::ifstream in(dir / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    auto prefs = nlohmann::ordered_json::parse(text.str());
    // Find the "UserData" entry whatever the store's own layout around it.
    std::string profile;
    std::function<void(const nlohmann::ordered_json&)> walk = [&](const nlohmann::ordered_json& j) {
        if (!j.is_object()) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "UserData") {
                const auto& v = it.value();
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
    fs::path dir = FreshDir("startup");
    app::AppOptions options;
    options.headless = true;
    options.seconds = 5;
    options.dataDir = dir.string();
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
