/*
 * Routes SDL events to the pointer, the input state, the focused text field, the ad overlay or the
 * world itself. Mouse positions pass through `ToScreen`, which relies on the sizes last given to
 * `SetSizes`, so those must be current before clicks are handled. Focus and minimise events only
 * change two flags, which `UpdatePause` merges into one pause state. Several cases depend on
 * order: an ad is asked before the pointer, and a text field before the game's keys.
 */
#include "engine/sdl/desktop_input.h"

#include "engine/ads/ad_panel.h"
#include "engine/render/platform_overlay.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/pointer/pointer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"

namespace engine {

namespace {

// Goes by the key's meaning in the current layout, not its place on the keyboard. Keys without an
// entry give `None`, which `Handle` still offers to a focused field before dropping it.
KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_e:
            return KeyCode::E;
        case SDLK_q:
            return KeyCode::Q;
        case SDLK_f:
            return KeyCode::F;
        case SDLK_r:
            return KeyCode::R;
        case SDLK_TAB:
            return KeyCode::Tab;
        default:
            return KeyCode::None;
    }
}

// May be null, which the caller treats as nobody to type to.
EventSystem* ExistingEventSystem(const World& world) {
    return world.FindObjectOfType<EventSystem>();
}

}  // namespace

void DesktopInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // At least 1, because `ToScreen` and the resize case divide by the window size.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
}

// Scales window units to pixels and flips y. With a 1280x720 window of 2560x1440 pixels, the
// top-left point (0, 0) gives (1, 1439), and y = 719 on the bottom row gives 1.
Vector2 DesktopInput::ToScreen(int x, int y) const {
    float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(pixelHeight_) - (static_cast<float>(y) + 0.5f) * sy};
}

void DesktopInput::UpdatePause() {
    bool away = !focused_ || minimized_;
    // Acts only when the combined state changes. Losing focus and then being minimised pauses
    // once, and the pause ends only when both are over. A pause set elsewhere is not lifted by a
    // focus event if this class had not paused.
    if (away == pausedByUs_) return;
    pausedByUs_ = away;
    world_.SetApplicationPaused(away);
}

bool DesktopInput::Handle(const SDL_Event& e) {
    if (world_.hasQuit()) return false;
    switch (e.type) {
        case SDL_QUIT:
            world_.RequestQuit();
            return true;

        case SDL_MOUSEMOTION: {
            Pointer::Move(ToScreen(e.motion.x, e.motion.y));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vector2 p = ToScreen(e.button.x, e.button.y);
            switch (e.button.button) {
                case SDL_BUTTON_LEFT:
                    // A full-screen ad takes every tap while it is up, as on a phone.
                    if (ads::AdPanel::IsShowing()) {
                        // The ad reacts to the release; the press is swallowed. Returning before
                        // `Pointer` keeps the click from the game beneath.
                        if (!down) PlatformOverlay::Tap(p, Screen::width(), Screen::height());
                        return true;
                    }
                    if (down)
                        Pointer::Down(p);
                    else
                        Pointer::Up(p);
                    return true;
                case SDL_BUTTON_RIGHT:
                    Input::ReportMouseButton(1, down, p);
                    return true;
                case SDL_BUTTON_MIDDLE:
                    Input::ReportMouseButton(2, down, p);
                    return true;
                case SDL_BUTTON_X1:
                    Input::ReportKey(KeyCode::Escape, down);
                    return true;
                default:
                    return false;
            }
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            KeyCode key = KeyOf(e.key.keysym.sym);
            // The field is asked first, for presses and releases alike and even for unmapped keys.
            // What it takes never reaches `Input`.
            if (EventSystem::KeyForFocusedField(world_, key, down)) return true;
            if (key == KeyCode::None) return false;
            // Key repeats stop here, so the game sees one press for a held key, while a focused
            // field above has already had the chance to use them.
            if (!e.key.repeat) Input::ReportKey(key, down);
            return true;
        }
        case SDL_TEXTINPUT: {
            EventSystem* events = ExistingEventSystem(world_);
            // Without an event system the text is dropped and the event reported as unused.
            return events && events->TypeText(e.text.text);
        }

        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    world_.RequestQuit();
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: {
                    // Pixels per window unit stay as they were (high-density displays); the
                    // window refines them from the renderer's output size.
                    float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
                    // Both ratios must be read before `SetSizes` overwrites the fields they come
                    // from.
                    float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
                    int w = e.window.data1, h = e.window.data2;
                    // Adding 0.5 rounds to the nearest pixel: at ratio 2 a width of 1000 becomes
                    // 2000. SDL can send both size events for one resize; the second finds the new
                    // ratio and arrives at the same size.
                    SetSizes(w, h, static_cast<int>(static_cast<float>(w) * sx + 0.5f),
                             static_cast<int>(static_cast<float>(h) * sy + 0.5f));
                    // Uses the fields, not the event's numbers, so the minimum of 1 holds for
                    // `Screen` too.
                    Screen::SetResolution(pixelWidth_, pixelHeight_);
                    return true;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // Maximising a minimised window also brings it back.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    break;
                default:
                    // Other window events leave here, so only focus and minimise changes reach
                    // `UpdatePause`.
                    return false;
            }
            UpdatePause();
            return true;

        default:
            return false;
    }
}

}  // namespace engine
