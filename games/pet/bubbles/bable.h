#pragma once

#include <string>

#include "core/services/time_service.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/quiz/answer.h"

namespace pet {

/// The pet's speech bubble: fades in, shows a text for a while, fades out.
///
/// At start it says "Hello!" for 5 s. A show with a fixed time replaces whatever is up and keeps
/// its own time; a show in answer mode (`SetAnswer`) stays `_timeShowMessage` seconds, and only
/// the fade-out after an answer-mode show raises `EndAnimation` (also when it was hidden early).
/// The hide timer runs on the time service by scaled game time.
class Bable : public engine::Component {
public:
    engine::Event<> EndAnimation;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Text> _textTmp;
    float _timeShowMessage = 3;
    engine::Ref<CanvasAnimation> _canvasAnimation;
    bool _answer = false;
    bool anim = false;

    /// With `customTime` false (answer mode) `_timeShowMessage` replaces `time`.
    void Show(bool customTime, float time);
    void Hide();
    void SetText(const std::string& message);
    void SetAnswer(const Answer& answer);
    void ShowBable(const std::string& message, float time);
    /// The text the bubble shows.
    std::string text() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StopTimer();

    core::TimeService::TimerPtr _hide;
    int _endSubscription = -1;
};

}  // namespace pet
