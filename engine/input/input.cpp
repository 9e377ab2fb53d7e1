/*
 * Buffers input events and turns them into a per-frame picture of keys, mouse buttons and pointer.
 * The report calls only append to a pending list; `BeginFrame` clears the last frame's edges and
 * applies the list in order, and the getters read the result, so readings hold still between input
 * steps. Everything lives in one process-wide state, which each new world resets before hooking
 * `BeginFrame` into its input phase. Nothing here locks, so reporting and reading belong on one
 * thread.
 */
#include "engine/input/input.h"

#include <array>
#include <cstring>

#include "engine/object/world.h"

namespace engine {
namespace {

// Sizes the key arrays, so `Tab` has to stay the last `KeyCode`; a key added after it would index
// past the end.
constexpr int kKeys = static_cast<int>(KeyCode::Tab) + 1;
constexpr int kButtons = 3;

// One event as a backend reported it, applied in the next input step.
struct Report {
    enum Kind { Key, Button, Move } kind;
    int code;
    bool down;
    Vector2 position;
};

struct State {
    std::array<bool, kKeys> key{}, keyDown{}, keyUp{};
    std::array<bool, kButtons> button{}, buttonDown{}, buttonUp{};
    Vector2 mouse, previousMouse;
    std::vector<Report> pending;
    bool touchEnded = false;
};

State& S() {
    static State s;
    return s;
}

// Every world starts with no input held and applies the reported events first in its input step.
[[maybe_unused]] const bool registered = [] {
    World::RegisterModule([](World& world) {
        Input::Reset();
        world.AddPhaseHook(Phase::Input, [] { Input::BeginFrame(); });
    });
    return true;
}();

}  // namespace

bool Input::GetKey(KeyCode k) {
    return S().key[static_cast<int>(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return S().keyDown[static_cast<int>(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return S().keyUp[static_cast<int>(k)];
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kButtons && S().button[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && S().buttonDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && S().buttonUp[b];
}
Vector2 Input::mousePosition() {
    return S().mouse;
}

int Input::touchCount() {
    auto& s = S();
    // The release frame still counts as a touch; otherwise `TouchPhase::Ended` could never be
    // read.
    return (s.button[0] || s.buttonUp[0]) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    auto& s = S();
    Touch t;
    if (index != 0 || touchCount() == 0) return t;
    t.position = s.mouse;
    t.deltaPosition = s.mouse - s.previousMouse;
    // A release and a new press in one frame set both flags, and the new touch wins.
    if (s.buttonDown[0])
        t.phase = TouchPhase::Began;
    else if (s.buttonUp[0])
        t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.sqrMagnitude() > 0)
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

float Input::GetAxisRaw(const char* axis) {
    float v = 0;
    if (std::strcmp(axis, "Horizontal") == 0) {
        if (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) v += 1;
        // Opposite keys held together cancel to 0.
        if (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) v -= 1;
    } else if (std::strcmp(axis, "Vertical") == 0) {
        if (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W)) v += 1;
        if (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S)) v -= 1;
    }
    return v;
}

void Input::ReportKey(KeyCode key, bool down) {
    S().pending.push_back({Report::Key, static_cast<int>(key), down, {}});
}

void Input::ReportMouseButton(int button, bool down, Vector2 position) {
    if (button < 0 || button >= kButtons) return;
    S().pending.push_back({Report::Button, button, down, position});
}

void Input::ReportMouseMove(Vector2 position) {
    S().pending.push_back({Report::Move, 0, false, position});
}

void Input::BeginFrame() {
    auto& s = S();
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    // Taken before the events are applied, so a touch's delta covers every move of this step.
    s.previousMouse = s.mouse;
    auto events = std::move(s.pending);
    s.pending.clear();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Report& e = events[i];
        switch (e.kind) {
            case Report::Key:
                // Only a change of state makes an edge, so a repeated press report for a held key
                // does nothing.
                if (e.down && !s.key[e.code]) s.keyDown[e.code] = true;
                if (!e.down && s.key[e.code]) s.keyUp[e.code] = true;
                s.key[e.code] = e.down;
                break;
            case Report::Button:
                s.mouse = e.position;
                if (e.down && !s.button[e.code]) s.buttonDown[e.code] = true;
                if (!e.down && s.button[e.code]) s.buttonUp[e.code] = true;
                s.button[e.code] = e.down;
                break;
            case Report::Move:
                s.mouse = e.position;
                break;
        }
        // A press and release reported between two frames: keep the release for the next frame,
        // so the press is seen for one whole frame.
        bool pressedNow = (e.kind == Report::Key && e.down && s.keyDown[e.code]) ||
                          (e.kind == Report::Button && e.down && s.buttonDown[e.code]);
        if (pressedNow) {
            // The whole rest waits, not just the release, so events stay in order: A down, A up, D
            // down gives A pressed in this frame, then A released and D pressed in the next.
            for (std::size_t j = i + 1; j < events.size(); ++j) s.pending.push_back(events[j]);
            break;
        }
    }
}

void Input::Reset() {
    // Drops pending reports too, so events from before a new world never reach it.
    S() = State{};
}

}  // namespace engine
