/*
 * Shows a text for a set time and then fades it out. `ShowBable` and `SetAnswer` both go through
 * `Show`, which restarts a single timer; the timer or `Hide` starts the fade-out, and the end of
 * that fade comes back to the subscription made in `Start`.
 */
#include "games/pet/bubbles/bable.h"

namespace pet {

using namespace engine;

void Bable::Start() {
    if (CanvasAnimation* fade = _canvasAnimation.get())
        _endSubscription = fade->EndAnimationHide.Subscribe(this, [this] {
            // Read when the fade ends, so the latest `Show` decides, not the one that was up when
            // the fade began.
            if (anim) EndAnimation.Raise();
        });
    SetText("Hello!");
    Show(true, 5);
}

void Bable::OnDestroy() {
    StopTimer();
}

void Bable::StopTimer() {
    if (_hide) _hide->Kill();
    _hide.reset();
}

void Bable::Show(bool customTime, float time) {
    gameObject().SetActive(true);
    // Without this the old timer would cut the new text short: a 3 s message put up 4 s into the 5
    // s greeting would go after 1 s.
    StopTimer();
    anim = !customTime;
    const float wait = customTime ? time : _timeShowMessage;
    _hide = core::TimeService::Delay(
        wait,
        [this] {
            StopTimer();
            if (CanvasAnimation* fade = _canvasAnimation.get()) fade->Hide();
        },
        this);
    if (CanvasAnimation* fade = _canvasAnimation.get()) fade->Show();
}

void Bable::Hide() {
    StopTimer();
    if (CanvasAnimation* fade = _canvasAnimation.get()) fade->Hide();
}

void Bable::SetText(const std::string& message) {
    if (Text* t = _text.get()) t->text = message;
    if (Text* t = _textTmp.get()) t->text = message;
}

void Bable::SetAnswer(const Answer& answer) {
    _answer = true;
    SetText(answer.Message);
    Show(false, 0);
}

void Bable::ShowBable(const std::string& message, float time) {
    _answer = false;
    SetText(message);
    Show(true, time);
}

std::string Bable::text() const {
    if (Text* t = _text.get()) return t->text;
    return {};
}

}  // namespace pet
