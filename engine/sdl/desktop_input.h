#pragma once

#include "engine/base/math.h"

union SDL_Event;

namespace engine {

class World;

/// Turns SDL events into what a phone would report. Call `Handle` from the main thread between
/// frames (the window loop does, before each step):
/// - the left mouse button is touch 0 and the pointer (`Pointer`): `Input` hears it in engine
///   pixels (origin lower-left), the user interface gets the press, the drag and the release (a
///   release over the pressed control clicks it) at once, and world objects in the next frame;
/// - right and middle buttons are mouse buttons 1 and 2; the back button (X1) is Escape;
/// - keys go to `Input` (Escape is the phone's back key; arrows and WASD steer); typed text,
///   Backspace and Return go to a focused input field, which then keeps letters from the game;
/// - closing the window quits (`World::RequestQuit`, so quit hooks run); losing focus or being
///   minimised pauses the application until it is back;
/// - a resize sets `Screen`'s resolution.
class DesktopInput {
public:
    explicit DesktopInput(World& world) : world_(world) {}

    /// The window's size in its own coordinates (those of mouse events) and in pixels.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    /// Returns whether the event meant something to the game.
    bool Handle(const SDL_Event& event);

    /// A window point (origin top-left) as an engine screen point: the centre of that pixel.
    Vector2 ToScreen(int x, int y) const;
    bool focused() const { return focused_; }
    bool minimized() const { return minimized_; }

private:
    void UpdatePause();

    World& world_;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    bool focused_ = true;
    bool minimized_ = false;
    bool pausedByUs_ = false;
};

}  // namespace engine
