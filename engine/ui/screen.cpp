/*
 * Keeps one process-wide display record that the layout reads as its pixel area, so a change here
 * shows at the next layout computation. No lock guards it.
 */
#include "engine/ui/screen.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 96;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

// Built on the first call, so code that runs during static initialisation can already use it.
ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetResolution(int width, int height) {
    State().width = std::max(width, 1);
    State().height = std::max(height, 1);
}

float Screen::dpi() {
    return State().dpi;
}
void Screen::SetDpi(float dpi) {
    State().dpi = std::max(dpi, 0.0f);
}

ScreenOrientation Screen::orientation() {
    return State().orientation;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    ScreenState& s = State();
    s.orientation = orientation;
    bool portrait = orientation == ScreenOrientation::Portrait ||
                    orientation == ScreenOrientation::PortraitUpsideDown;
    bool landscape = orientation == ScreenOrientation::LandscapeLeft ||
                     orientation == ScreenOrientation::LandscapeRight;
    // With 1920x1080, `Portrait` gives 1080x1920; a second call finds the aspect matching and
    // swaps nothing. Square sizes stay as they are.
    if ((portrait && s.width > s.height) || (landscape && s.height > s.width))
        std::swap(s.width, s.height);
}

void Screen::ResetToDefaults() {
    State() = ScreenState{};
    // The rotation flags are static members outside `ScreenState`, so replacing the record does
    // not reset them.
    autorotateToPortrait = true;
    autorotateToPortraitUpsideDown = true;
    autorotateToLandscapeLeft = true;
    autorotateToLandscapeRight = true;
}

}  // namespace engine
