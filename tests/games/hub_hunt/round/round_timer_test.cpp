#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/slider.h"
#include "round_fixture.h"

namespace roundtest {
namespace {

using hunt::HealthBar;

/// Answers the message a continue sends to the decision panel, as the decision panel does.
class DecisionStandIn : public engine::Component {
public:
    int ended = 0;

protected:
    void Awake() override {
        RegisterMessage("OnAnimationSurviveEnd", [this] { ++ended; });
    }
};

class RoundTimerTest : public RoundTest {
protected:
    HealthBar& bar() { return *round.timer.healthBar; }
    bool panelShown() const { return round.timer.timePanel->activeInHierarchy(); }

    /// Steps one fixed step at a time until the panel shows; returns the steps taken and sets
    /// `firstAtZero` to the step after which the count was first 0 or less.
    int RunToTimeOver(int& firstAtZero, int limit = 20000) {
        firstAtZero = -1;
        for (int step = 1; step <= limit; ++step) {
            world.Step(0.02);
            if (panelShown()) return step;
            if (firstAtZero < 0 && bar().TimeCount <= 0) firstAtZero = step;
        }
        return -1;
    }
};

TEST_F(RoundTimerTest, DrainsAThirdASecondAndShowsTimeOverTheStepAfterZero) {
    LoadRound(Order::SabotageFirst);
    world.RunFor(3);
    EXPECT_NEAR(bar().TimeCount, 99, 1e-3);
    EXPECT_NEAR(round.timer.slider->value(), bar().TimeCount, 1e-6);

    // Half way the fill takes the gradient's colour at one half.
    world.RunFor(147);
    EXPECT_NEAR(bar().TimeCount, 50, 0.05);  // 7,500 steps summed in 32-bit floats
    const engine::Color expected =
        hunt::RoundTimerSettings{}.gradient.Evaluate(round.timer.slider->normalizedValue());
    EXPECT_FLOAT_EQ(round.timer.fill->color.g, expected.g);
    EXPECT_FLOAT_EQ(round.timer.fill->color.r, expected.r);

    int firstAtZero = 0;
    const int shownAt = RunToTimeOver(firstAtZero);
    ASSERT_GT(shownAt, 0);
    EXPECT_EQ(shownAt, firstAtZero + 1);
    // About 300 s in all, 15,000 steps of 0.02 s, the count summed in 32-bit floats.
    EXPECT_NEAR(7500 + shownAt, 15000, 10);
    EXPECT_LE(bar().TimeCount, 0);
    EXPECT_GT(bar().TimeCount, -0.01f);

    // The timer stands while the panel shows.
    const float stopped = bar().TimeCount;
    world.RunFor(5);
    EXPECT_EQ(bar().TimeCount, stopped);
    EXPECT_TRUE(panelShown());
}

TEST_F(RoundTimerTest, AddedTimeKeepsTheBarFullUntilItDrainsBelow100) {
    LoadRound(Order::SabotageFirst);
    world.RunFor(15);  // 95 left
    bar().TimeCount += 10;
    world.Step(0.02);
    EXPECT_NEAR(bar().TimeCount, 105, 1e-2);
    EXPECT_EQ(round.timer.slider->value(), 100);
    EXPECT_EQ(round.timer.slider->normalizedValue(), 1);

    world.RunFor(16);  // five units drained, and a little more
    EXPECT_LT(bar().TimeCount, 100);
    EXPECT_LT(round.timer.slider->value(), 100);
}

TEST_F(RoundTimerTest, TimeContinueRefillsTo100AndASecondExpiryShowsThePanelAgain) {
    // A stand-in decision panel that answers the message the continue sends.
    hunt::RoundTimerSettings settings;
    engine::GameObject* decision = nullptr;
    DecisionStandIn* standIn = nullptr;
    engine::GameObject* freeContinue = nullptr;
    world.SetBuildList({{"Hunt", [&](engine::Scene& scene) {
                             engine::GameObject* canvas = engine::ui::MakeCanvas(scene);
                             freeContinue =
                                 engine::ui::MakeFill("FreeContinue", canvas->transform());
                             freeContinue->SetActive(false);
                             decision = engine::ui::MakeFill("Decision", canvas->transform());
                             standIn = decision->AddComponent<DecisionStandIn>();
                             settings.continuePanel = freeContinue;
                             settings.decisionPanel = decision;
                             round.timer = hunt::MakeRoundTimer(canvas->transform(), settings);
                         }}});
    Analytics::GameAnalytics::_canUseAnalytics = true;
    ASSERT_NE(world.LoadSceneNow("Hunt"), nullptr);
    hunt::TimeOver* timeOver = round.timer.timeOver;

    bar().TimeCount = 0.005f;
    int firstAtZero = 0;
    ASSERT_GT(RunToTimeOver(firstAtZero), 0);
    EXPECT_EQ(analytics.Count("End_Level_Time"), 1);
    const auto* ended = analytics.Last("End_Level_Time");
    ASSERT_NE(ended, nullptr);
    ASSERT_EQ(ended->parameters.size(), 2u);
    EXPECT_EQ(ended->parameters[0].name, "Scene_Name");
    EXPECT_EQ(ended->parameters[0].text(), "Hunt");
    EXPECT_EQ(ended->parameters[1].name, "Result");
    EXPECT_EQ(ended->parameters[1].text(), "NO_More_Time");

    // The panel's "Continue" opens the free continue panel.
    Click(round.timer.continueButton);
    EXPECT_TRUE(freeContinue->activeSelf());

    // A decision is showing: the "Time" continue ends it as well.
    timeOver->ContinueAfterTimeOver();
    EXPECT_EQ(bar().TimeCount, 100);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(standIn->ended, 1);
    world.Step(0.02);
    EXPECT_NEAR(bar().TimeCount, 100 - 0.02f / 3, 1e-5);
    EXPECT_NEAR(round.timer.slider->value(), bar().TimeCount, 1e-6);

    // Without a decision showing nothing is asked of it.
    bar().TimeCount = 0.005f;
    ASSERT_GT(RunToTimeOver(firstAtZero), 0);
    EXPECT_EQ(analytics.Count("End_Level_Time"), 2);
    decision->SetActive(false);
    timeOver->ContinueAfterTimeOver();
    EXPECT_EQ(bar().TimeCount, 100);
    EXPECT_EQ(standIn->ended, 1);
}

TEST_F(RoundTimerTest, StartLevelIsSentOnlyWhileTheAnalyticsFlagIsSet) {
    Analytics::GameAnalytics::_canUseAnalytics = true;
    LoadRound(Order::SabotageFirst);
    world.Step(0.02);
    ASSERT_EQ(analytics.Count("Start_Level"), 1);
    const auto* started = analytics.Last("Start_Level");
    ASSERT_EQ(started->parameters.size(), 1u);
    EXPECT_EQ(started->parameters[0].name, "Scene_Name");
    EXPECT_EQ(started->parameters[0].text(), "Hunt");
    EXPECT_EQ(bar().currentSceneName, "Hunt");
    EXPECT_TRUE(std::any_of(log.entries.begin(), log.entries.end(), [](const auto& e) {
        return e.message == "Hunt" && e.context == "TimeBar";
    }));
    EXPECT_EQ(round.timer.slider->maxValue, 100);

    // Cleared, neither the start nor the time-over panel reports anything.
    Analytics::GameAnalytics::_canUseAnalytics = false;
    world.LoadSceneNow("Hunt");
    round.timer.healthBar->TimeCount = 0;
    world.RunFrames(3);
    EXPECT_TRUE(round.timer.timePanel->activeInHierarchy());
    EXPECT_EQ(analytics.Count("Start_Level"), 1);
    EXPECT_EQ(analytics.Count("End_Level_Time"), 0);
    EXPECT_EQ(round.timer.healthBar->currentSceneName, "");
}

}  // namespace
}  // namespace roundtest
