/*
 * Joins the answer buttons into one event and moves the window's animations and the buttons'
 * clickability together. Button subscriptions last while the component is enabled. Opening and
 * filling are separate steps: Show leaves the buttons' answers alone, and ShowQuestion deals them
 * out.
 */
#include "games/pet/quiz/popup.h"

#include <numeric>

namespace pet {

using namespace engine;

void Popup::OnEnable() {
    _answers.clear();
    for (auto& ref : _answerButtons) {
        UIAnswerButton* b = ref.get();
        // An empty reference still takes a place, as -1, so that index i means the same button in
        // both lists when OnDisable unsubscribes.
        _answers.push_back(
            b ? b->ClickAnswer.Subscribe(this, [this](const Answer& a) { ClickPopup.Raise(a); })
              : -1);
    }
}

void Popup::OnDisable() {
    for (std::size_t i = 0; i < _answers.size() && i < _answerButtons.size(); ++i)
        if (UIAnswerButton* b = _answerButtons[i].get(); b && _answers[i] >= 0)
            b->ClickAnswer.Unsubscribe(_answers[i]);
    _answers.clear();
}

void Popup::Show() {
    if (GameObject* h = happy.get()) h->SetActive(false);
    if (CanvasAnimation* a = _popupCanvasAnimation.get()) a->Show();
    if (CanvasAnimation* a = _canvasAnimation.get()) a->Show();
    if (ScaleAnimation* s = _scaleAnimation.get()) s->Show();
    SetCanClick(true);
}

void Popup::Hide() {
    if (GameObject* h = happy.get()) h->SetActive(true);
    if (CanvasAnimation* a = _popupCanvasAnimation.get()) a->Hide();
    if (CanvasAnimation* a = _canvasAnimation.get()) a->Hide();
    if (ScaleAnimation* s = _scaleAnimation.get()) s->Hide();
    SetCanClick(false);
}

void Popup::ShowQuestion(const QuestionSO& question) {
    const int n = static_cast<int>(question.Answers.size());
    std::vector<int> left(static_cast<std::size_t>(n));
    std::iota(left.begin(), left.end(), 0);
    std::vector<int> slots;
    for (int i = 0; i < n; ++i) {
        // With four answers, left is {0, 1, 2, 3}. Drawing r = 2 puts answer 2 in slot 0 and
        // leaves {0, 1, 3}; drawing 2 again puts answer 3 in slot 1.
        const int r = Random::Range(0, static_cast<int>(left.size()));
        slots.push_back(left[static_cast<std::size_t>(r)]);
        left.erase(left.begin() + r);
    }
    // Answers beyond the number of buttons are not shown, and buttons beyond the number of answers
    // keep their earlier value.
    for (std::size_t j = 0; j < _answerButtons.size() && j < slots.size(); ++j)
        if (UIAnswerButton* b = _answerButtons[j].get())
            b->SetValue(question.Answers[static_cast<std::size_t>(slots[j])]);
}

void Popup::SetCanClick(bool value) {
    for (auto& ref : _answerButtons)
        if (UIAnswerButton* b = ref.get()) b->SetCanClick(value);
}

}  // namespace pet
