#pragma once

#include "engine/object/component.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of a user-interface tree. A root canvas (one with no canvas above it) covers the whole
/// screen; everything below it is laid out in canvas units that its `CanvasScaler` turns into
/// pixels. Root canvases draw and take taps in `sortingOrder` (higher on top; equal orders in
/// creation order); a canvas nested under another belongs to it unless `overrideSorting` gives it
/// its own `sortingOrder`. A disabled canvas hides its tree and lets taps through.
///
/// Every render mode is laid out and drawn as a screen-space overlay.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// Nested canvases only: sort by this canvas's own `sortingOrder`.
    bool overrideSorting = false;

    /// No canvas on any parent.
    bool isRootCanvas() const;
    /// The top-most canvas of this tree (this one for a root canvas).
    Canvas* rootCanvas() const;
    /// Pixels per canvas unit: the root canvas's enabled `CanvasScaler` for the current screen,
    /// else 1.
    float scaleFactor() const;

protected:
    void Awake() override;
};

}  // namespace engine
