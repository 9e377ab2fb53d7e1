#pragma once

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/pet/quiz/answer.h"

namespace pet {

/// One answer button of the quiz: shows an answer and raises `ClickAnswer` with it when tapped
/// (while enabled).
class UIAnswerButton : public engine::Component {
public:
    engine::Event<const Answer&> ClickAnswer;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _image;
    Answer _answer;

    void SetValue(const Answer& answer);
    void SetCanClick(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _tap = -1;
};

}  // namespace pet
