#pragma once

namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

/// The display the user interface is laid out on, in pixels. The platform backend sets the size
/// when its window opens or resizes; tests set it directly. Read it from the main thread only.
class Screen {
public:
    static int width();
    static int height();
    /// Sizes below one pixel are raised to one, so layouts never divide by zero.
    static void SetResolution(int width, int height);

    /// Pixels per inch; 0 when the platform does not know.
    static float dpi();
    static void SetDpi(float dpi);

    static ScreenOrientation orientation();
    /// A fixed orientation whose aspect disagrees with the resolution swaps width and height, as
    /// a phone turns its screen (a desktop backend resizes its window to match). `AutoRotation`
    /// keeps the resolution and lets the flags below say where the device may turn.
    static void SetOrientation(ScreenOrientation orientation);

    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = true;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;

    /// 1920x1080 at 96 dpi, landscape left, every rotation allowed (tests call this in set-up).
    static void ResetToDefaults();
};

}  // namespace engine
