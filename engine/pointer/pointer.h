#pragma once

#include <string_view>

#include "engine/base/math.h"
#include "engine/ui/event_system.h"

namespace engine {

/// The pointer (the mouse's left button, a finger) as backends report it: the desktop window, the
/// input replay and tests. Each report goes three ways, in this order:
/// 1. to `Input` as mouse button 0 and touch 0, seen from the next frame on;
/// 2. to the current world's `EventSystem` at once (its callbacks run inside the call);
/// 3. to the world's `WorldPointer`, with whether user interface covered the point, for world
///    objects in the next frame's input phase.
/// While the event system is disabled a press reaches neither the user interface nor world
/// objects; moves and releases still go to world objects, so a held press can end.
///
/// Call from the main thread, between frames or from a phase hook or component.
class Pointer {
public:
    static TapResult Down(Vector2 screenPos);
    static void Move(Vector2 screenPos);
    static TapResult Up(Vector2 screenPos);
    /// A press and a release at one point; the result as `EventSystem::Tap` gives it.
    static TapResult Tap(Vector2 screenPos);

    /// Taps the active object named `nameOrPath` as a finger would. When one of that name is a
    /// user interface object (it has a RectTransform), its control is clicked as
    /// `EventSystem::ClickByName` does. Otherwise the tap goes to the screen point of the
    /// object's collider (on it or below it; the centre of its bounds) through the main camera,
    /// and fails, without tapping, when that point is off the screen or a tap there would not
    /// reach a handler of the object (something nearer, user interface on top of a handler that
    /// stays behind it, or no handler at all). With several objects of that name the first one a
    /// tap reaches is tapped. A failure is logged as a warning and named in `message`.
    static ClickResult TapObjectByName(std::string_view nameOrPath);
};

}  // namespace engine
