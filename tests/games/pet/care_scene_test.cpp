/*
 * Plays the built pet scene from a stored profile: a tap on a need button pays, drains the bar,
 * opens the quiz, and the chosen answer sends a coin to the wallet. The tests follow that chain
 * and cut it at several points, with too little money, a low need, a second action or an
 * application pause. Each test calls Open first, because the profile must be in the store before
 * the scene is built from it. Results are read from the wallet, the stored JSON, the analytics log
 * and the objects Find can see.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/notify/fake_notification_service.h"
#include "games/pet/avatar/avatar_animation.h"
#include "games/pet/avatar/ui_button.h"
#include "games/pet/bubbles/bable.h"
#include "games/pet/quiz/popup_manager.h"
#include "games/pet/quiz/ui_answer_button.h"
#include "games/pet/scenes/pet_scene.h"
#include "games/scene_names.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;
using pet::UIButton;

/// The pet scene over a profile whose eat need stands at `eat` (FirstLaunch used up), so the
/// actions run as a player would find them.
class CareTest : public PetTest {
protected:
    CareTest() : useNotifications(notifications) {}

    // The order matters: the JSON goes into the store, LoadProfile reads it, and then the scene
    // starts on those values. Calling Open again builds a new scene, so component pointers from
    // before must be fetched again.
    void Open(float eat, int money, float others = 0.1f) {
        store.SetInt("FirstLaunch", 9);
        // In nlohmann's brace lists, pairs that start with a string become an object and other
        // lists an array. That is why the four items under "$values" form an array while each item
        // is an object.
        store.SetString(
            core::DataJSON::Key,
            nlohmann::json{{"$type", "UserData"},
                           {"DateTime", "2026-06-01T12:00:00+00:00"},
                           {"ProgressItems",
                            {{"$type", "List<ProgressItem>"},
                             {"$values",
                              {{{"$type", "ProgressItem"}, {"TypePopup", 0}, {"Fill", eat}},
                               {{"$type", "ProgressItem"}, {"TypePopup", 1}, {"Fill", others}},
                               {{"$type", "ProgressItem"}, {"TypePopup", 2}, {"Fill", others}},
                               {{"$type", "ProgressItem"}, {"TypePopup", 3}, {"Fill", others}}}}}},
                           {"Money", money}}
                .dump());
        LoadProfile();
        world.SetBuildList({{games::kPetScene, pet::BuildPetScene}});
        world.LoadSceneNow(0);
        Step();
    }
    template <class T>
    T* Get(const char* name) {
        GameObject* go = world.Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    UIButton* Button(const char* name) { return Get<UIButton>(name); }
    pet::ProgressBar* Bar(const char* name) { return Get<pet::ProgressBar>(name); }
    // Goes through the manager's pointer and not through Find, so the text can be read whether or
    // not the bubble is showing.
    std::string Bubble() { return Get<pet::PopupManager>("PopupManager")->_bable->text(); }
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (auto& e : analytics.events) names.push_back(e.name);
        return names;
    }
    // Parses the saved profile, which tells a balance that was written to the store from one that
    // changed in memory alone.
    int StoredMoney() {
        return nlohmann::json::parse(store.GetString(core::DataJSON::Key))["Money"].get<int>();
    }

    // Declared before useNotifications so that it is built first and destroyed last; the scoped
    // registration refers to it for its whole life.
    notify::FakeNotificationService notifications;
    ScopedUse<notify::NotificationService> useNotifications;
};

// The rows walk through the checks in order. With 50 against a price of 60 nothing is paid and the
// shop opens. With 100 the price is taken (100 - 60 = 40) even when the need, at 0.2, is too low
// to be served. At 0.7 the bar drains as well, and the start event is logged before the click
// event.
TEST_F(CareTest, ATapPaysFirstAndServesOnlyANeedHighEnough) {
    struct Row {
        int money;
        int price;
        float fill;
        int moneyAfter;
        const char* bubble;  // nullptr: the greeting stays
        bool drains;
        bool shop;
        std::vector<std::string> events;
    } rows[] = {
        {50, 60, 0.7f, 50, "We need some DIMONDS", false, true, {"eat_Button_Clicked"}},
        {100, 60, 0.2f, 40, "Let's go.", false, false, {"eat_Button_Clicked"}},
        {100, 60, 0.7f, 40, nullptr, true, false, {"eat_Event_Started", "eat_Button_Clicked"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.money) + " " + std::to_string(r.fill));
        Open(r.fill, r.money);
        UIButton* eat = Button("EatButton");
        // The price has to be set after Open, since each row gets a newly built button; the other
        // tests keep the scene's price of 20.
        eat->Coast = r.price;
        analytics.events.clear();
        std::vector<std::pair<core::TypePopup, float>> ended;
        eat->EndAnimation.Subscribe([&](core::TypePopup k, float f) { ended.push_back({k, f}); });
        Tap("EatButton");
        EXPECT_EQ(core::Wallet::GetValue(), r.moneyAfter);
        if (r.moneyAfter != r.money) {
            EXPECT_EQ(StoredMoney(), r.moneyAfter) << "saved";
        }
        EXPECT_EQ(Bubble(), r.bubble ? r.bubble : "Hello!");
        EXPECT_EQ(world.Find("CristalShop") != nullptr, r.shop);
        EXPECT_EQ(Events(), r.events);
        EXPECT_EQ(Bar("EatBarFill")->State(),
                  r.drains ? pet::StateBar::Reduce : pet::StateBar::Increase);
        if (r.drains) {
            EXPECT_TRUE(Get<pet::AvatarAnimation>("PetBody")->AnimationPlay);
            Step();
            EXPECT_TRUE(Get<Animator>("PetBody")->GetCurrentState().IsName("Hop"));
            world.RunFor(2.2, kFrame);
            ASSERT_EQ(ended.size(), 1u);
            EXPECT_EQ(ended[0].first, core::TypePopup::eat);
            // The event carries the fill the action began with, not the level the bar has drained
            // to.
            EXPECT_NEAR(ended[0].second, 0.7f, 1e-4);
            EXPECT_NE(world.Find("QuizWindow"), nullptr) << "the quiz opens";
        }
    }
}

// Gas also stands at 0.7, high enough to be served, so the running eat action is what holds it
// back. Eat costs 20 and gas 30: 80 left means that one action was paid, where two would leave 50.
TEST_F(CareTest, ATapDuringAnotherActionOnlyCountsTheClick) {
    Open(0.7f, 100, 0.7f);
    Tap("EatButton");
    analytics.events.clear();
    Button("GasButton")->OnClick();  // the action's cover keeps real taps off it
    EXPECT_EQ(Events(), (std::vector<std::string>{"gas_Button_Clicked"}));
    EXPECT_EQ(core::Wallet::GetValue(), 80);
    EXPECT_EQ(Bar("GasBarFill")->State(), pet::StateBar::Increase);
}

// The limit is inclusive: 0.8 speaks and 0.79 does not. The other needs stay at 0.1, so they
// cannot be the ones speaking.
TEST_F(CareTest, AHighNeedSpeaksAtStartAndALowerOneLeavesTheGreeting) {
    for (auto [fill, bubble] :
         {std::pair{0.8f, "I would like to play..."}, std::pair{0.79f, "Hello!"}}) {
        Open(fill, 100);
        EXPECT_EQ(Bubble(), bubble) << fill;
    }
}

TEST_F(CareTest, TheQuizAnswerPaysItsShareAndSpeaksItsMessage) {
    // A fixed seed makes the quiz and the order of its answers the same in each run.
    Random::InitState(3);
    Open(0.3f, 100);
    Tap("EatButton");
    EXPECT_EQ(core::Wallet::GetValue(), 80);
    EXPECT_NE(world.Find("ActionPanel"), nullptr);
    world.RunFor(2.5, kFrame);
    ASSERT_NE(world.Find("QuizWindow"), nullptr);
    // Copied before the tap because the quiz window is gone by the time the reward is checked.
    const pet::Answer shown = Get<pet::UIAnswerButton>("AnswerButton0")->_answer;
    Tap("AnswerButton0");
    EXPECT_EQ(Bubble(), shown.Message);
    // Integer division drops the fraction: a coefficient of 50 would give 750 / 100 = 7 coins.
    const int coins = shown.RewardCoefficient * 15 / 100;  // base: 30 in the band x0.5
    world.RunFor(3.2, kFrame);
    EXPECT_EQ(core::Wallet::GetValue(), 80 + coins);
    EXPECT_EQ(StoredMoney(), 80 + coins);
    EXPECT_EQ(world.Find("ActionPanel"), nullptr) << "hidden once the coin has paid";
    EXPECT_EQ(world.Find("QuizWindow"), nullptr);
    auto* avatar = Get<pet::AvatarAnimation>("PetBody");
    world.RunFor(1.5, kFrame);
    EXPECT_FALSE(avatar->AnimationPlay) << "cleared when the answer bubble has gone";
    Tap("EatButton");
    EXPECT_EQ(core::Wallet::GetValue(), 60 + coins) << "the next action may start";
}

// The pause comes about 0.2 s into the drain. After resuming, the shared start flag, the avatar's
// flag and the cover panel must all be released, or no further action could begin. The eat price
// is not returned: 100 - 20 - 30 for gas leaves 50.
TEST_F(CareTest, APauseDuringADrainUnlocksTheButtonsOnResume) {
    Open(0.7f, 100, 0.7f);
    auto* avatar = Get<pet::AvatarAnimation>("PetBody");
    int ended = 0;
    Button("EatButton")->EndAnimation.Subscribe([&](core::TypePopup, float) { ++ended; });
    Tap("EatButton");
    Step(10);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    Step();
    EXPECT_TRUE(UIButton::_canStartNewAnimation);
    EXPECT_FALSE(avatar->AnimationPlay);
    EXPECT_EQ(world.Find("ActionPanel"), nullptr);
    analytics.events.clear();
    Tap("GasButton");
    EXPECT_EQ(Events(), (std::vector<std::string>{"gas_Event_Started", "gas_Button_Clicked"}));
    EXPECT_EQ(core::Wallet::GetValue(), 50);
    world.RunFor(3, kFrame);
    EXPECT_EQ(ended, 0) << "the paid eat action is lost";
}

TEST_F(CareTest, APauseWithTheQuizOpenClosesItWithoutAReward) {
    Open(0.7f, 100);
    Tap("EatButton");
    world.RunFor(2.5, kFrame);
    ASSERT_NE(world.Find("QuizWindow"), nullptr);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    // Longer than a coin needs to wait and fly, so a reward already on its way would show in the
    // balance.
    world.RunFor(5, kFrame);
    EXPECT_EQ(world.Find("QuizWindow"), nullptr);
    EXPECT_EQ(core::Wallet::GetValue(), 80);
}

// With _cutVersion set there is no quiz and no answer bubble, so the coin's payment has to clear
// the avatar's flag in place of the bubble's end.
TEST_F(CareTest, TheShortVersionPaysAtOnceAndClearsTheAvatarWhenTheCoinHasPaid) {
    Open(0.7f, 100);
    Get<pet::PopupManager>("PopupManager")->_cutVersion = true;
    auto* avatar = Get<pet::AvatarAnimation>("PetBody");
    Tap("EatButton");
    world.RunFor(2.5, kFrame);
    EXPECT_EQ(world.Find("QuizWindow"), nullptr);
    EXPECT_TRUE(avatar->AnimationPlay);
    world.RunFor(3.2, kFrame);
    EXPECT_EQ(core::Wallet::GetValue(), 80 + 70);
    EXPECT_FALSE(avatar->AnimationPlay);
    EXPECT_EQ(Bubble(), "Hello!") << "no answer bubble";
}

TEST_F(CareTest, TheRemindersAreDueWhenTheRealBarsFill) {
    Open(0.25f, 100, 1);
    auto scheduled = notifications.Scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "a full bar needs no reminder";
    EXPECT_EQ(scheduled[0].notification.title, "I'm already hungry");
    // The eat bar still lacks 0.75, due in 2700 s, which matches a rate of one whole bar in 3600
    // s.
    EXPECT_NEAR((scheduled[0].notification.fireTime - Clock::Now()).TotalSeconds(), 2700, 1);
}

}  // namespace
}  // namespace pettest
