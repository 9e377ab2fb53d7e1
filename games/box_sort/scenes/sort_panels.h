#pragma once

#include "engine/object/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace box_sort::sort_panels {

/// The puzzle's screen, laid out for a portrait 1080x1920 canvas.
struct Screen {
    engine::GameObject* canvas = nullptr;
    engine::Text* levelText = nullptr;
    engine::Button* menuButton = nullptr;
    engine::Button* rewindButton = nullptr;
    engine::Text* rewindText = nullptr;
    engine::Button* addBoxButton = nullptr;
    engine::GameObject* videoGO = nullptr;
    engine::Button* watchVideoButton = nullptr;

    engine::GameObject* menuPanel = nullptr;
    engine::Button* replayButton = nullptr;
    engine::Button* soundButton = nullptr;
    engine::Image* soundImg = nullptr;
    engine::Button* vibrateButton = nullptr;
    engine::Image* vibrateImg = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Button* closeMenuButton = nullptr;

    engine::GameObject* winningCanvasPanel = nullptr;
    engine::Button* nextLevelButton = nullptr;
    engine::GameObject* ratingReviewPanel = nullptr;
    engine::Button* rateButton = nullptr;
    engine::Button* dontRateButton = nullptr;
    engine::GameObject* sorryReviewPanel = nullptr;
    engine::Button* sorryOkButton = nullptr;
};

/// What the full screen shows: everything above. The reduced screen leaves out the level label,
/// the rewind button, the video offers, the winning canvas and the rating panels, and offers the
/// extra box in its menu.
enum class Layout { Full, Reduced };

Screen BuildScreen(engine::Scene& scene, Layout layout);
/// A loading window over everything with its bar, inactive.
engine::GameObject* BuildLoadingWindow(engine::Scene& scene, engine::Slider*& bar);

/// The switch pictures: off, on.
inline constexpr const char* kSoundOff = "sound_off_round";
inline constexpr const char* kSoundOn = "sound_on_circle";
inline constexpr const char* kVibrateOff = "vibrate_off_round";
inline constexpr const char* kVibrateOn = "vibrate_on_circle";

}  // namespace box_sort::sort_panels
