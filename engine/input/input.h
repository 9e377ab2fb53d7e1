#pragma once

#include <vector>

#include "engine/base/math.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,  // the phone's back key
    Return,
    Space,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    W,
    A,
    S,
    D,
    E,
    Q,
    F,
    R,
    Tab,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       ///< pixels, origin at the bottom-left of the screen
    Vector2 deltaPosition;  ///< since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// Keys, the mouse and touches as the current frame sees them. Backends (the desktop window,
/// the input replay, tests) report events at any time between frames; they take effect in the
/// next frame's input step, so "down" and "up" read true for exactly one frame. The mouse's
/// left button is also touch 0.
class Input {
public:
    // ---- reading (game code) ----
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    /// -1..1 from the arrow keys and WASD ("Horizontal", "Vertical").
    static float GetAxisRaw(const char* axis);

    // ---- reporting (backends) ----
    static void ReportKey(KeyCode key, bool down);
    static void ReportMouseButton(int button, bool down, Vector2 position);
    static void ReportMouseMove(Vector2 position);

    /// Applies the reported events; runs first in every world's input step (the module hooks
    /// itself into each new world).
    static void BeginFrame();
    /// Forgets every state (each new world does it; tests may too).
    static void Reset();
};

}  // namespace engine
