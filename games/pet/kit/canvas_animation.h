#pragma once

#include <functional>

#include "engine/engine.h"
#include "engine/ui/canvas_group.h"

namespace pet {

/// Fades a window's group in or out, linearly, and reports the end.
///
/// A fade's first step runs inside `Show` or `Hide`; the next ones run once a frame in the
/// routines step, by scaled game time. At the end of a fade to 1 the group is interactable and
/// the object active; at the end of a fade to 0 the object is deactivated. A fade-out makes the
/// group refuse taps from its first step, so a closing window takes no second tap. A duration of
/// 0 or less is a configuration error (logged): the fade ends at once.
///
/// `EndAnimation` is raised at the end of every fade, then `EndAnimationHide` after a fade-out.
/// A handler may call `Show` or `Hide` again (the new fade replaces the finished one).
class CanvasAnimation : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _time = 0.25f;
    engine::Event<> EndAnimation;
    engine::Event<> EndAnimationHide;

    /// Activates the object and fades in from the current alpha.
    void Show();
    /// Fades out from the current alpha; nothing (no fade, no event) while the object is inactive
    /// or its parent's own active flag is off.
    void Hide();
    bool IsFading() const { return _fade.IsRunning(); }
    /// Runs `then` once, at the next `EndAnimation`. `pending` holds the subscription (-1: none):
    /// while one is pending nothing more is subscribed, so a window hidden twice during its fade
    /// closes once. The handler is dropped with `owner`, which must own `pending`.
    void AtNextEnd(const engine::Object& owner, int& pending, std::function<void()> then);

protected:
    void Start() override;

private:
    engine::Routine Fade(float target);

    engine::RoutineHandle _fade;
};

}  // namespace pet
