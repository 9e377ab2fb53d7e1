#pragma once

#include <vector>

#include "engine/engine.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/kit/scale_animation.h"
#include "games/pet/quiz/answer.h"
#include "games/pet/quiz/ui_answer_button.h"

namespace pet {

/// The quiz window: shows a question's answers on its buttons in random order and raises
/// `ClickPopup` with the chosen one.
class Popup : public engine::Component {
public:
    engine::Event<const Answer&> ClickPopup;
    engine::Ref<engine::GameObject> happy;
    std::vector<engine::Ref<UIAnswerButton>> _answerButtons;
    engine::Ref<CanvasAnimation> _popupCanvasAnimation;
    engine::Ref<CanvasAnimation> _canvasAnimation;
    engine::Ref<ScaleAnimation> _scaleAnimation;

    void Show();
    void Hide();
    /// Answer button j shows slot j of a uniformly random order of the answers, drawn from the
    /// engine's random generator: slot i takes the r-th of the answers left, r in 0..left-1.
    void ShowQuestion(const QuestionSO& question);
    void SetCanClick(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<int> _answers;
};

}  // namespace pet
