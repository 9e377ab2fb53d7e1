/*
 * Checks how scenes replace or join one another, when a requested load takes effect and which
 * objects survive it. Each builder in the build list creates an object with a telling name, so the
 * tests see from the names which scenes were built. LoadSceneNow acts at once and sets up the
 * starting state; the other loads and the unload take effect during later steps.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// Counts through a pointer into the test, because the component itself is gone when the count is
// read.
struct Marker : Component {
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

struct Spawner : Component {
    void Start() override { NewGameObject("spawned"); }
};

class Scenes : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        // The position in this list is the build index: Loading 0, Hub 1, Game 2.
        world.SetBuildList({
            {"Loading", [](Scene& s) { s.CreateObject("loading-thing"); }},
            {"Hub", [](Scene& s) { s.CreateObject("hub-thing"); }},
            {"Game", [](Scene& s) { s.CreateObject("game")->AddComponent<Spawner>(); }},
        });
    }
    int destroyed = 0;  // outlives the world, whose teardown destroys the kept object
    World world;
};

TEST_F(Scenes, SingleLoadReplacesScenesAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    world.LoadSceneNow(0);
    GameObject* keeper = world.CreateObject("keeper");
    keeper->AddComponent<Marker>()->destroyed = &destroyed;
    world.DontDestroyOnLoad(*keeper);
    world.CreateObject("temp")->AddComponent<Marker>()->destroyed = &destroyed;
    EXPECT_TRUE(world.LoadScene("Hub"));
    EXPECT_NE(world.Find("loading-thing"), nullptr) << "loads wait for the end of the frame";
    world.Step(0.02);
    EXPECT_EQ(world.Find("loading-thing"), nullptr);
    EXPECT_NE(world.Find("hub-thing"), nullptr);
    EXPECT_NE(world.Find("keeper"), nullptr);
    // Both marked objects share one counter, so 1 means that "temp" went and "keeper" did not.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world.GetActiveScene()->name(), "Hub");
    EXPECT_EQ(world.GetActiveScene()->buildIndex(), 1);
}

TEST_F(Scenes, UnknownSceneIsLoggedAndChangesNothing) {
    world.LoadSceneNow(1);
    LogCapture log;
    EXPECT_FALSE(world.LoadScene("Nope"));
    // An index past the end of the three entries is refused like an unknown name.
    EXPECT_FALSE(world.LoadScene(7));
    EXPECT_EQ(world.LoadSceneAsync("Nope"), nullptr);
    world.Step(0.02);
    EXPECT_EQ(log.Count(LogLevel::Error, "couldn't be loaded"), 3);
    EXPECT_EQ(world.GetActiveScene()->name(), "Hub");
}

TEST_F(Scenes, AsyncAdditiveLoadReportsProgressThenUnloadMovesActiveScene) {
    world.LoadSceneNow("Hub");
    auto op = world.LoadSceneAsync("Game", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    std::vector<float> progress;
    // The limit of 5 makes a load that never finishes fail the size check below instead of looping
    // forever.
    for (int i = 0; i < 5 && !op->isDone(); ++i) {
        world.Step(0.02);
        progress.push_back(op->progress());
    }
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_NEAR(progress[0], 0.3f, 1e-6);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    EXPECT_EQ(world.GetActiveScene()->name(), "Hub") << "an additive load does not activate";
    EXPECT_EQ(world.loadedScenes().size(), 2u);

    world.Step(0.02);  // the game's Start makes an object: it belongs to the game's scene
    GameObject* spawned = world.Find("spawned");
    ASSERT_NE(spawned, nullptr);
    // Start names no scene, and "Hub" is the active one at this point. The object has to follow
    // the component that made it.
    EXPECT_EQ(spawned->scene().name(), "Game");

    // Unloads the active scene, so the one that remains has to take over that role.
    auto unload = world.UnloadSceneAsync(*world.GetSceneByName("Hub"));
    world.Step(0.02);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(world.GetActiveScene()->name(), "Game");
    EXPECT_NE(world.Find("spawned"), nullptr);
}

TEST_F(Scenes, ActivationCanBeHeldBack) {
    world.LoadSceneNow("Hub");
    auto op = world.LoadSceneAsync("Game");
    // Set before the first step, while the load cannot have finished. Ten frames are well over the
    // three an unhindered load takes, and progress still stops at 0.9.
    op->allowSceneActivation = false;
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    world.Step(0.02);
    EXPECT_TRUE(op->isDone());
}

}  // namespace
