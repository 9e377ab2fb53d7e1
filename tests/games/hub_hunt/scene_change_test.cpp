/*
 * Follows a menu's scene change from the button press to the unloading of the hub, in a world of
 * tiny scenes whose async loads take a set number of frames. The new scene is loaded beside the
 * hub, the bar runs on to 0.9, and only then does the hub go, taking window, bar and menu with it.
 * The tests therefore step frame by frame and open the hub again before they use those pointers a
 * second time. Other cases cover screen orientation, a scene that cannot be loaded, a second
 * request during a load, and a menu without scene data.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/ui/slider.h"
#include "games/hub_hunt/menu/menu_script.h"
#include "hub_fixture.h"

using namespace engine;
using hub::MenuScript;

namespace {

/// A hub that holds the menu controller with its loading window and bar, and small game scenes.
class SceneChangeTest : public hubtest::HubTest {
protected:
    // Only registers the scenes; the first hub is loaded by SetUp.
    SceneChangeTest() {
        world.SetBuildList({
            {"Hub",
             [this](Scene& scene) {
                 // This builder runs at every load of the hub, so window, bar and menu always
                 // point into the newest one.
                 window = scene.CreateObject("LoadingWindow");
                 bar = scene.CreateObject("Bar", &window->transform())->AddComponent<Slider>();
                 window->SetActive(false);
                 menu = scene.CreateObject("MenuScript")
                            ->AddComponentWith<MenuScript>([&](MenuScript& m) {
                                m.LoadingWindow = window;
                                m._progerssBar = bar;
                                m._okSound = "event:/Hub/Ok";
                                m._stepSound = "event:/Hub/Step";
                            });
             }},
            {"Game", [](Scene& scene) { scene.CreateObject("GameRoot"); }},
            {"Other", [](Scene& scene) { scene.CreateObject("OtherRoot"); }},
            {"Sort Imposter", [](Scene& scene) { scene.CreateObject("PuzzleRoot"); }},
        });
        // Subscribed before the first hub is loaded, so that load is recorded too; OpenHub clears
        // the list for this reason.
        world.sceneLoaded.Subscribe(
            [this](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    }
    void SetUp() override { OpenHub(); }

    /// Loads the hub in place of everything and lets its menu start.
    void OpenHub() {
        world.LoadSceneNow("Hub");
        loaded.clear();
        // One frame for the menu's start, which also sets the screen's orientation.
        world.Step(0.02);
    }

    bool HubLoaded() const { return world.GetSceneByName("Hub") != nullptr; }

    // These three dangle once a scene change has unloaded the hub; call OpenHub before using them
    // again.
    GameObject* window = nullptr;
    Slider* bar = nullptr;
    MenuScript* menu = nullptr;
    std::vector<std::string> loaded;
};

struct BarFrame {
    float drawn;  // when the frame is drawn
    float ended;  // after the frame's end (or -1 once the hub, with the bar, is gone)
    bool hubAfter;
    bool gameAfter;
};

TEST_F(SceneChangeTest, BarSequenceFrameByFrameThenTheHubIsUnloaded) {
    struct Case {
        int loadFrames;
        std::vector<BarFrame> frames;
    };
    // With 3 load frames the game is there from frame 2 while the hub stays through frame 4, so
    // both are loaded for three frames. In frame 5 the bar is drawn at 0.9 and then vanishes with
    // the hub.
    const Case cases[] = {
        {3,
         {{0, 0, true, false},
          {0.21f, 0.21f, true, false},
          {0.42f, 0.42f, true, true},
          {0.66f, 0.75f, true, true},
          {0.75f, 0.9f, true, true},
          {0.9f, -1, false, true}}},
        // A load done at its first test after the request: 0.6 and 0.66 in one frame.
        {1,
         {{0, 0, true, true},
          {0.66f, 0.75f, true, true},
          {0.75f, 0.9f, true, true},
          {0.9f, -1, false, true}}},
    };
    for (const Case& c : cases) {
        // The case before ended with the hub unloaded, so each one needs a new hub and bar.
        OpenHub();
        world.asyncLoadFrames = c.loadFrames;
        std::vector<float> written;
        bar->onValueChanged.Subscribe([&](float v) { written.push_back(v); });
        // The bar is destroyed in the last frame. The Ref then tests as null, where the plain
        // pointer would dangle.
        Ref<Slider> barRef = bar;
        float drawn = -1;
        // Reads the bar in the draw phase, because a read after Step sees only the value at the
        // frame's end.
        int hook = world.AddPhaseHook(Phase::Draw, [&] { drawn = barRef ? barRef->value() : -1; });

        menu->ChangeScene("Game");
        // The window shows within the call itself, before any frame has run.
        EXPECT_TRUE(window->activeSelf());
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            world.Step(0.02);
            const BarFrame& want = c.frames[f];
            EXPECT_NEAR(drawn, want.drawn, 1e-5) << c.loadFrames << " frames, frame " << f;
            EXPECT_NEAR(barRef ? barRef->value() : -1.0f, want.ended, 1e-5)
                << c.loadFrames << " frames, frame " << f;
            EXPECT_EQ(HubLoaded(), want.hubAfter) << c.loadFrames << " frames, frame " << f;
            EXPECT_EQ(world.GetSceneByName("Game") != nullptr, want.gameAfter)
                << c.loadFrames << " frames, frame " << f;
        }
        // The hook holds references to locals of this pass, so it must go before they do.
        world.RemovePhaseHook(hook);

        // Every value the bar showed, 0.6 included (it is replaced within its frame). The
        // unload's first 0.9 + 0 x 0.1 may differ from the countdown's 0.9 in the last bit only.
        std::erase_if(written, [&, last = -1.0f](float v) mutable {
            bool repeat = std::fabs(v - last) < 1e-5f;
            last = v;
            return repeat;
        });
        // The last four values are the same for both cases; only the longer load adds 0.21 and
        // 0.42 while it is in progress. The 0 of the first frame raises no change event and is not
        // expected.
        std::vector<float> expected = {0.6f, 0.66f, 0.75f, 0.9f};
        if (c.loadFrames == 3) expected.insert(expected.begin(), {0.21f, 0.42f});
        ASSERT_EQ(written.size(), expected.size()) << c.loadFrames;
        for (std::size_t i = 0; i < written.size(); ++i)
            EXPECT_NEAR(written[i], expected[i], 1e-5) << c.loadFrames << " value " << i;
        ASSERT_NE(world.GetActiveScene(), nullptr);
        EXPECT_EQ(world.GetActiveScene()->name(), "Game");
        EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
        EXPECT_EQ(SoundEvents::Count("event:/Hub/Ok"), 1);
        // The sound record outlives the hub; without this the second case would count two sounds.
        SoundEvents::Clear();
    }
}

TEST_F(SceneChangeTest, OnlyTheBoxSortPuzzleTurnsTheScreenToPortraitBeforeItsLoad) {
    // The hub's start has already left the screen free to rotate; the checks below rely on this.
    ASSERT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
    menu->ChangeScene("Game");
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
    world.RunFrames(10);
    // The first change must be finished, or the next request would come during a load and be
    // ignored.
    ASSERT_FALSE(HubLoaded());

    world.LoadSceneNow("Hub");
    world.Step(0.02);
    menu->ChangeScene("Sort Imposter");
    // Checked without a step in between, so the turn must happen inside the call.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(world.GetSceneByName("Sort Imposter"), nullptr) << "turned before the load";
    EXPECT_LT(Screen::width(), Screen::height());
    world.RunFrames(10);

    // The hub opened again turns to landscape and then lets the screen rotate.
    world.LoadSceneNow("Hub");
    world.Step(0.02);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
    // The rotation mode alone would not show that the screen had left portrait; its size does.
    EXPECT_GT(Screen::width(), Screen::height());
}

TEST_F(SceneChangeTest, AGameNotInTheBuildHidesTheWindowLogsAndLeavesTheHubUsable) {
    // "Hunt" is never in the build list. "Sort Imposter" is, and is taken out below; it comes last
    // because the shortened list stays in place.
    for (const char* missing : {"Hunt", "Sort Imposter"}) {
        OpenHub();
        // The puzzle is the game that turns the screen, so its failed load must also leave the
        // screen in landscape. The hub is already open, so its empty builder is never run.
        if (std::string(missing) == "Sort Imposter")
            world.SetBuildList(
                {{"Hub", {}}, {"Game", [](Scene& s) { s.CreateObject("GameRoot"); }}});
        LogCapture log;
        menu->ChangeScene(missing);
        // The failure is handled inside the call: the window is hidden again before any frame
        // runs.
        EXPECT_FALSE(window->activeSelf()) << missing;
        EXPECT_TRUE(log.Has(LogLevel::Error, missing)) << missing;
        EXPECT_FALSE(menu->isLoading()) << missing;
        EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation) << missing;
        EXPECT_GT(Screen::width(), Screen::height()) << missing;
        // A few frames to show that no late step of the failed change unloads the hub or brings
        // the window back.
        world.RunFrames(5);
        EXPECT_TRUE(HubLoaded()) << missing;
        EXPECT_FALSE(window->activeSelf()) << missing;

        // The failed request must not leave the menu marked as loading, or this valid one would be
        // ignored.
        menu->ChangeScene("Game");
        EXPECT_TRUE(window->activeSelf()) << missing;
        world.RunFrames(10);
        EXPECT_FALSE(HubLoaded()) << missing;
        EXPECT_NE(world.GetSceneByName("Game"), nullptr) << missing;
    }
}

TEST_F(SceneChangeTest, ASecondGameButtonDuringALoadIsIgnored) {
    menu->ChangeScene("Game");
    // Puts the first load under way, so both requests below meet a busy menu.
    world.Step(0.02);
    menu->ChangeScene("Other");
    // This path goes round ChangeScene, so the coroutine itself has to refuse a second load.
    menu->StartRoutine(menu->Async_Load_Scene("Other"));  // the map buttons' path
    world.RunFrames(10);
    EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
    EXPECT_EQ(world.GetSceneByName("Other"), nullptr);
    // The ignored press makes no sound either.
    EXPECT_EQ(SoundEvents::Count("event:/Hub/Ok"), 1);
}

TEST_F(SceneChangeTest, AnInstanceWithoutSceneDataChangesScenesWithoutCrashing) {
    world.LoadSceneNow("Other");  // the hub and its menu are gone
    ASSERT_FALSE(HubLoaded());
    LogCapture log;
    // With the hub's menu gone, Instance still returns a menu, but one whose window was never
    // assigned, so the change has to work without it.
    MenuScript* bare = MenuScript::Instance();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->LoadingWindow == nullptr);
    bare->StartRoutine(bare->Async_Load_Scene("Game"));
    world.RunFrames(10);
    ASSERT_NE(world.GetActiveScene(), nullptr);
    EXPECT_EQ(world.GetActiveScene()->name(), "Game");
    // The scene left behind is unloaded although it is not the hub.
    EXPECT_EQ(world.GetSceneByName("Other"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(SceneChangeTest, LinksAndStepsPlayTheirSoundsAtTheOrigin) {
    menu->OpenLink("https://example.com/more");
    menu->PlayStepSound();
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{"https://example.com/more"});
    // Exactly two records also show that the hub's start plays nothing, and they make the indexing
    // below valid.
    ASSERT_EQ(SoundEvents::Records().size(), 2u);
    EXPECT_EQ(SoundEvents::Records()[0].eventId, "event:/Hub/Ok");
    EXPECT_EQ(SoundEvents::Records()[1].eventId, "event:/Hub/Step");
    EXPECT_EQ(SoundEvents::Records()[1].position, Vector3::zero());
}

}  // namespace
