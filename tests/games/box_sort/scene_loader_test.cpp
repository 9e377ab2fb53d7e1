/*
 * Runs a loader component through scene changes in a small simulated world and checks the progress
 * bar, the window, the loaded scenes and the error log. The fixture builds a puzzle scene that
 * owns the loader, then the tests call `ChangeScene` and step the world, because the change is
 * spread over several frames. The first test pins the exact frame order; the others cover a loader
 * that outlives its scene, a name outside the build list and a duplicate loader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/slider.h"
#include "games/box_sort/scene_loader.h"
#include "support/test_environment.h"

using namespace engine;
using box_sort::Scene_Loader;

namespace {

/// A puzzle scene holding the loader with its window and bar, and a menu scene to go to.
class SceneLoaderTest : public testsupport::EnvironmentTest {
protected:
    SceneLoaderTest() {
        world.SetBuildList({
            {"Puzzle",
             [this](Scene& scene) {
                 window = scene.CreateObject("LoadingWindow");
                 bar = scene.CreateObject("Bar", &window->transform())->AddComponent<Slider>();
                 // Starts hidden, so a later `activeSelf()` of true can only come from the loader
                 // showing it.
                 window->SetActive(false);
                 loader = scene.CreateObject("Scene_Loader")
                              ->AddComponentWith<Scene_Loader>([&](Scene_Loader& l) {
                                  l.LoadingWindow = window;
                                  l._progerssBar = bar;
                              });
             }},
            {"Menu2", [](Scene& scene) { scene.CreateObject("MenuRoot"); }},
            {"Bare", [](Scene& scene) { scene.CreateObject("Nothing"); }},
        });
        world.sceneLoaded.Subscribe(
            [this](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
        // The subscription above already records this first load, so the list is cleared
        // afterwards and holds just what a test itself brings in.
        world.LoadSceneNow("Puzzle");
        loaded.clear();
        world.Step(0.02);
    }

    bool Loaded(const char* name) const { return world.GetSceneByName(name) != nullptr; }

    World world;
    GameObject* window = nullptr;
    Slider* bar = nullptr;
    Scene_Loader* loader = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(SceneLoaderTest, TheBarFrameByFrameIntoTheMenuThenThePuzzleIsUnloaded) {
    struct Frame {
        float drawn;  // the bar when the frame is drawn (-1: gone with the puzzle)
        bool puzzleAfter, menuAfter;
    };
    // Row f is checked after step f. In row 2 the menu appears while the puzzle is still loaded,
    // so both coexist for three rows. In row 5 the bar is still drawn at 0.9 and the puzzle is
    // gone by the end of that same step.
    const Frame frames[] = {
        {0, true, false},    {0.21f, true, false}, {0.42f, true, true},
        {0.66f, true, true}, {0.75f, true, true},  {0.9f, false, true},
    };
    std::vector<float> written;
    bar->onValueChanged.Subscribe([&](float v) { written.push_back(v); });
    // The bar dies with the puzzle during the run, so the draw hook tests this reference before
    // reading; a plain pointer would dangle.
    Ref<Slider> barRef = bar;
    float drawn = -1;
    world.AddPhaseHook(Phase::Draw, [&] { drawn = barRef ? barRef->value() : -1; });

    ASSERT_EQ(Scene_Loader::Instance(), loader);
    loader->ChangeScene("Menu2");
    EXPECT_TRUE(window->activeSelf());
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        world.Step(0.02);
        EXPECT_NEAR(drawn, frames[f].drawn, 1e-5) << "frame " << f;
        EXPECT_EQ(Loaded("Puzzle"), frames[f].puzzleAfter) << "frame " << f;
        EXPECT_EQ(Loaded("Menu2"), frames[f].menuAfter) << "frame " << f;
    }
    // Drops a value equal to the one written just before it, so rewriting the same progress does
    // not count. Starting from -1 keeps the first value.
    std::erase_if(written, [last = -1.0f](float v) mutable {
        const bool repeat = std::fabs(v - last) < 1e-5f;
        last = v;
        return repeat;
    });
    // 0.6 is written but never drawn: it falls between the draws of 0.42 and 0.66, which is why it
    // is missing from the frame table.
    const std::vector<float> expected = {0.21f, 0.42f, 0.6f, 0.66f, 0.75f, 0.9f};
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < written.size(); ++i) EXPECT_NEAR(written[i], expected[i], 1e-5);
    EXPECT_EQ(loaded, std::vector<std::string>{"Menu2"});
    EXPECT_EQ(world.GetActiveScene()->name(), "Menu2");

    // The loader went with its scene: the next reading searches anew and finds none.
    EXPECT_EQ(Scene_Loader::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, Scene_Loader::kNotFound), 1);
    EXPECT_EQ(Scene_Loader::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, Scene_Loader::kNotFound), 2);
}

TEST_F(SceneLoaderTest, ASurvivingLoaderKeepsItsWindowShownAndIgnoresASecondChange) {
    // The bar is a child of the window and survives with it, so its value can still be read after
    // the puzzle is unloaded.
    world.DontDestroyOnLoad(*window);
    world.DontDestroyOnLoad(loader->gameObject());
    loader->ChangeScene("Menu2");
    loader->ChangeScene("Bare");
    EXPECT_TRUE(loader->isLoading());
    world.RunFrames(10);
    EXPECT_FALSE(loader->isLoading());
    EXPECT_FALSE(Loaded("Puzzle"));
    EXPECT_TRUE(Loaded("Menu2"));
    EXPECT_FALSE(Loaded("Bare")) << "the change asked for while one ran";
    EXPECT_TRUE(window->activeSelf());
    EXPECT_NEAR(bar->value(), 0.9f, 1e-5) << "the unload is done in the frame it was asked for";

    // Once that change is over, the next one runs.
    loader->ChangeScene("Bare");
    world.RunFrames(10);
    EXPECT_TRUE(Loaded("Bare"));
    EXPECT_FALSE(Loaded("Menu2"));
}

TEST_F(SceneLoaderTest, AnUnknownSceneLogsHidesTheWindowAndUnloadsNothing) {
    loader->ChangeScene("Menu3");
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(loader->isLoading());
    EXPECT_EQ(log.Count(LogLevel::Error, "'Menu3' is not in this build"), 1);
    // The frames give a wrongly started change time to show itself as a load or an unload.
    world.RunFrames(10);
    EXPECT_TRUE(Loaded("Puzzle"));
    EXPECT_TRUE(loaded.empty());

    // The loader is free for a change that can happen.
    loader->ChangeScene("Menu2");
    world.RunFrames(10);
    EXPECT_TRUE(Loaded("Menu2"));
    EXPECT_FALSE(Loaded("Puzzle"));
}

TEST_F(SceneLoaderTest, ASecondLoaderRemovesItselfAndTheFirstStaysTheInstance) {
    // Held as a `Ref` because the object is expected to destroy itself; the check below reads
    // false once it has.
    Ref<GameObject> second = world.CreateObject("SecondLoader");
    second->AddComponent<Scene_Loader>();
    world.Step(0.02);
    EXPECT_FALSE(second);
    EXPECT_EQ(Scene_Loader::Instance(), loader);
    // A count of zero shows that `Instance()` did not have to report a missing loader while the
    // duplicate came and went.
    EXPECT_EQ(log.Count(LogLevel::Error, Scene_Loader::kNotFound), 0);
}

}  // namespace
