#pragma once

#include <optional>

#include "engine/render/draw_list.h"

namespace engine {

/// What the platform puts over the game on a phone, drawn on top of everything: banners of the
/// local ad stand-ins, the full-screen ad panel (title, countdown, close control once it may
/// close) and the short on-screen message. Items are named "Banner", "AdPanel",
/// "AdPanelTitle", "AdPanelCountdown", "AdPanelClose" and "Toast".
struct PlatformOverlay {
    /// Appends the overlay to `list` (sized by its width and height).
    static void Append(DrawList& list);
    /// Where the ad panel's close control is on a screen of that size, while it is offered.
    static std::optional<Rect> CloseControl(int width, int height);
    /// A tap while the ad panel is up: the close control closes it, elsewhere is a tap on the
    /// ad. Returns false when no panel is up (the tap belongs to the game).
    static bool Tap(Vector2 screenPoint, int width, int height);
};

}  // namespace engine
