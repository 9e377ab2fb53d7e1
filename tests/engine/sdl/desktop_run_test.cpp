/*
 * Runs the whole window loop for a few frames and checks its step calls, its present calls and its
 * exit status. Desktop::Run calls the given function once per frame with the elapsed time,
 * presents, and then reports the frame's number, counted from one. The loop ends by a frame limit,
 * by a quit of the world or by a frame function that returns false. The tests are skipped where
 * the dummy driver cannot open a window.
 */
#include <memory>
#include <vector>

#include "desktop_fixture.h"
#include "engine/sdl/desktop.h"
#include "engine/sdl/desktop_window.h"

namespace desktoptest {
namespace {

class Counter : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// The window loop on SDL's dummy video driver: a real window and renderer with no display.
class RunTest : public DesktopTest {
protected:
    // Opens a small window just to learn whether it works. The result is a temporary that dies
    // with the condition, so the trial window is closed before the test opens its own.
    void SetUp() override {
        std::string error;
        DesktopWindow::Options probe;
        probe.width = 64;
        probe.height = 36;
        if (!DesktopWindow::Open(probe, error))
            GTEST_SKIP() << "no window on the dummy driver: " << error;
    }

    // Set while the fixture is constructed, hence before SetUp opens a window.
    EnvGuard driver{"SDL_VIDEODRIVER", "dummy"};
};

TEST_F(RunTest, StepsTheWorldAndPresentsEachFrame) {
    BuildLoadingScreen(0.5f);
    auto* counter = world.CreateObject("Counter")->AddComponent<Counter>();
    std::vector<int> presented;
    DesktopOptions options;
    options.frameLimit = 3;
    options.presented = [&](int n) { presented.push_back(n); };
    int steps = 0;
    int status = Desktop::Run(
        world,
        [&](double dt) {
            // The real elapsed time is only checked for its sign. The world gets a fixed step, so
            // the test does not depend on the machine's speed.
            EXPECT_GE(dt, 0);
            ++steps;
            world.Step(0.02);
            return true;
        },
        options);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(presented, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    // Reaching the frame limit ends the loop but does not quit the world.
    EXPECT_FALSE(world.hasQuit());
}

TEST_F(RunTest, AQuitEndsTheLoopAndAFailedFrameEndsItWithStatusOne) {
    int frames = 0;
    EXPECT_EQ(Desktop::Run(world,
                           [&](double) {
                               // The quit is asked for in the second frame and that frame still
                               // runs to its end, which makes two frames and status zero.
                               if (++frames == 2) world.RequestQuit();
                               world.Step(0.02);
                               return true;
                           }),
              0);
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(world.hasQuit());

    // A fresh world, because the first has already quit and could not show what a failed frame
    // does.
    World second;
    EXPECT_EQ(Desktop::Run(second, [](double) { return false; }), 1);
}

TEST_F(RunTest, TheWindowTurnsWithTheRequestedOrientation) {
    Screen::SetOrientation(ScreenOrientation::Portrait);
    std::vector<std::pair<int, int>> sizes;
    DesktopOptions options;
    options.frameLimit = 3;
    // The size is noted before the turn is requested, so the second entry is still upright and the
    // third is the first one turned.
    options.presented = [&](int n) {
        sizes.emplace_back(Screen::width(), Screen::height());
        if (n == 2) Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    };
    EXPECT_EQ(Desktop::Run(world, {}, options), 0);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], std::make_pair(720, 1280));
    EXPECT_EQ(sizes[1], std::make_pair(720, 1280));
    EXPECT_EQ(sizes[2], std::make_pair(1280, 720));
}

// A machine with a display would make the first expectation meaningless, so the test applies only
// where neither display variable is set.
TEST(DesktopAvailable, NotWithoutADisplayUnlessADriverIsNamed) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "this machine has a display";
    {
        // The inner scope puts the variable back before the second guard sets it.
        EnvGuard none("SDL_VIDEODRIVER", nullptr);
        EXPECT_FALSE(Desktop::Available());
    }
    EnvGuard dummy("SDL_VIDEODRIVER", "dummy");
    std::string error;
    if (DesktopWindow::Open({}, error)) {
        EXPECT_TRUE(Desktop::Available());
    }
}

}  // namespace
}  // namespace desktoptest
