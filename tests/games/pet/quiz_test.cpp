/*
 * Tests the quiz that pays coins for an answer: the reward computed from a need's fill, the
 * dealing of answers to buttons, and the way a tap travels back. PopupManager turns a fill into a
 * base reward through percentage bands, and Popup hands a question's answers to its answer buttons
 * in random order. A tap on a button comes out of the popup's ClickPopup event while clicking is
 * allowed. The window tests share four buttons, one popup and a question with five answers.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/ui/ui_kit.h"
#include "games/pet/avatar/ui_button.h"
#include "games/pet/quiz/popup.h"
#include "games/pet/quiz/popup_manager.h"
#include "games/pet/quiz/ui_answer_button.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;
using pet::CalculatePolicy;
using pet::PopupManager;

class QuizTest : public PetTest {
protected:
    PopupManager* Manager(std::vector<CalculatePolicy> bands) {
        return world.CreateObject("PopupManager")
            ->AddComponentWith<PopupManager>(
                [&](PopupManager& m) { m._calculatePolicies = std::move(bands); });
    }
};

// The fill is taken as a percentage and multiplied by the factor of the first band that holds it.
// 0.5 lies in both bands, so the first one gives 50 * 0.5 = 25. Where no band fits, the factor is
// 1: 15 in the gap stays 15. Halves go to the even neighbour, so 2.5 becomes 2, 3.5 becomes 4 and
// 62.5 becomes 62.
TEST_F(QuizTest, TheBaseRewardTakesTheFirstBandAndRoundsHalvesToEven) {
    const std::vector<CalculatePolicy> bands = {{0, 50, 0.5f}, {50, 100, 1}};
    struct Row {
        std::vector<CalculatePolicy> bands;
        float fill;
        int money;
    } rows[] = {
        {bands, 0.5f, 25},
        {bands, 0.7f, 70},
        {{{0, 100, 0.1f}}, 0.25f, 2},  // 2.5
        {{{0, 100, 0.1f}}, 0.35f, 4},  // 3.5
        {{}, 0.625f, 62},
        {{{0, 10, 2}, {20, 30, 2}}, 0.15f, 15},  // a gap
        {bands, 0.3f, 15},
    };
    for (const Row& r : rows) {
        PopupManager* m = Manager(r.bands);
        EXPECT_EQ(m->CalculateMoney(r.fill), r.money) << r.fill;
    }
}

// Unlike the base, the share is truncated by the cast: half of 45 is 22.5 and pays 22, and 150
// percent is 67.5 and pays 67.
TEST_F(QuizTest, AnAnswerPaysItsShareOfTheBaseCutTowardZero) {
    struct Row {
        int coefficient;
        int coins;
    } rows[] = {{50, 22}, {0, 0}, {150, 67}};
    for (const Row& r : rows) {
        PopupManager* m = Manager({{0, 100, 1}});
        m->_fill = 0.45f;  // base 45
        const float share = static_cast<float>(r.coefficient) / 100.f;
        EXPECT_EQ(static_cast<int>(share * static_cast<float>(m->CalculateMoney(m->_fill))),
                  r.coins);
    }
}

class QuizWindowTest : public PetTest {
protected:
    QuizWindowTest() {
        GameObject* canvas = world.CreateObject("Canvas");
        ui::MakeCanvas(*canvas, 0);
        for (int i = 0; i < 4; ++i) {
            // Buttons 100 high placed 120 apart do not overlap, so a tap by name lands on the one
            // that is meant.
            Button* b =
                ui::MakeButton("AnswerButton" + std::to_string(i), canvas->transform(),
                               {0.5f, 0.5f}, {0, i * 120.f}, {400, 100}, "", Color::white());
            // MakeButton puts the label in as the button's first child, which is where it is
            // picked up here.
            Text* label = b->transform().GetChild(0)->gameObject().GetComponent<Text>();
            buttons.push_back(
                b->gameObject().AddComponentWith<pet::UIAnswerButton>([&](pet::UIAnswerButton& u) {
                    u._button = b;
                    u._text = label;
                }));
        }
        popup = world.CreateObject("Popup")->AddComponentWith<pet::Popup>([&](pet::Popup& p) {
            for (auto* b : buttons) p._answerButtons.push_back(b);
        });
        // One answer more than there are buttons, so one is left over in each showing; the texts
        // differ so that a slot can be told by its answer.
        for (int i = 0; i < 5; ++i)
            question.Answers.push_back(
                {"A" + std::to_string(i), 30 + i, 100 - 20 * i, false, "", ""});
    }
    std::vector<pet::UIAnswerButton*> buttons;
    pet::Popup* popup = nullptr;
    pet::QuestionSO question;
};

// Pins the draw order by working it out beside the popup from the same seed. Draws of 2, 2 and 0
// would give A2, then A3 because A2 has left the list, then A0.
TEST_F(QuizWindowTest, SlotITakesTheRthRemainingAnswerOfTheEngineDraws) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        Random::InitState(seed);
        std::vector<int> left(5);
        std::iota(left.begin(), left.end(), 0);
        std::vector<std::string> expected;
        for (int i = 0; i < 5; ++i) {
            int r = Random::Range(0, static_cast<int>(left.size()));
            expected.push_back("A" + std::to_string(left[static_cast<std::size_t>(r)]));
            left.erase(left.begin() + r);
        }
        // The loop above used up the generator's state, so the seed is set again to make the popup
        // see the same draws.
        Random::InitState(seed);
        popup->ShowQuestion(question);
        for (std::size_t j = 0; j < buttons.size(); ++j) {
            EXPECT_EQ(buttons[j]->_answer.Text, expected[j]) << seed;
            EXPECT_EQ(buttons[j]->_text->text, expected[j]);
            EXPECT_EQ(buttons[j]->_text->fontSize, buttons[j]->_answer.SizeText);
        }
    }
}

TEST_F(QuizWindowTest, AChosenAnswerReachesThePopupsListenersWhileClickable) {
    popup->ShowQuestion(question);
    std::vector<std::string> chosen;
    popup->ClickPopup.Subscribe([&](const pet::Answer& a) { chosen.push_back(a.Text); });
    popup->SetCanClick(true);
    Tap("AnswerButton2");
    EXPECT_EQ(chosen, (std::vector<std::string>{buttons[2]->_answer.Text}));
    // The tap must now fail at the event system, not just be ignored by the popup.
    popup->SetCanClick(false);
    EXPECT_FALSE(EventSystem::Current().ClickByName("AnswerButton2").ok());
}

// Each need with a button must have one question with as many answers as there are answer buttons.
// The button without a set type stands for 'eat' and has no question; the gas question has two
// answers for four buttons.
TEST_F(QuizWindowTest, ANeedWithoutItsOneQuestionIsLoggedAndPaysWithoutTheQuiz) {
    GameObject* go = world.CreateObject("EatButton");
    auto* button = go->AddComponent<pet::UIButton>();
    auto* gas =
        world.CreateObject("GasButton")->AddComponentWith<pet::UIButton>([](pet::UIButton& b) {
            b._typePopup = core::TypePopup::gas;
        });
    pet::QuestionSO twoAnswers;
    twoAnswers.TypePopup = core::TypePopup::gas;
    twoAnswers.Answers.resize(2);
    auto* m =
        world.CreateObject("PopupManager")->AddComponentWith<PopupManager>([&](PopupManager& pm) {
            pm._UIButtons = {button, gas};
            pm._popup = popup;
            pm._questions = {twoAnswers};
        });
    // The manager checks its questions in this frame, so the errors are in the log only
    // afterwards.
    Step();
    EXPECT_TRUE(log.Has(LogLevel::Error, "the need 'eat' has 0 questions"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "the need 'gas' has 2 answers for 4 answer buttons"));
    // The rejected question must not reach the popup, so the answer buttons keep the empty answer
    // they were made with.
    m->OnShowPopup(core::TypePopup::gas, 0.5f);
    EXPECT_EQ(buttons[0]->_answer.Text, "") << "no question was shown";
}

}  // namespace
}  // namespace pettest
