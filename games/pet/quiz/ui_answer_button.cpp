/*
 * Keeps the answer last given to SetValue and hands a copy of it to the listeners on a tap. The
 * tap subscription exists while the component is enabled.
 */
#include "games/pet/quiz/ui_answer_button.h"

namespace pet {

using namespace engine;

void UIAnswerButton::OnEnable() {
    if (Button* b = _button.get())
        _tap = b->onClick.Subscribe(this, [this] {
            Answer chosen = _answer;  // a handler may show the next question
            ClickAnswer.Raise(chosen);
        });
}

void UIAnswerButton::OnDisable() {
    if (Button* b = _button.get(); b && _tap >= 0) b->onClick.Unsubscribe(_tap);
    _tap = -1;
}

void UIAnswerButton::SetValue(const Answer& answer) {
    if (Text* t = _text.get()) {
        t->text = answer.Text;
        t->fontSize = answer.SizeText;
    }
    // An answer without a sprite name leaves the picture as it was, even if an earlier answer set
    // it.
    if (Image* i = _image.get(); i && !answer.Sprite.empty()) i->sprite = answer.Sprite;
    _answer = answer;
}

void UIAnswerButton::SetCanClick(bool value) {
    if (Button* b = _button.get()) b->interactable = value;
}

}  // namespace pet
