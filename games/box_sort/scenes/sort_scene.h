#pragma once

#include "engine/object/scene.h"
#include "games/scene_names.h"

namespace box_sort {

/// The puzzle's scene, opened from the hub's "SortButton".
inline constexpr const char* kSortScene = games::kSortScene;
/// The menu scene the puzzle's home button returns to (the hub).
inline constexpr const char* kMenu2Scene = "Menu2";

/// Which screen controller the scene places.
enum class SortScreen {
    /// `GUIManager`: level label, rewinds, video offers, winning canvas, rating panels, menu.
    Full,
    /// `UIManager`: only the menu (replay, the switches, the free extra box, home).
    Reduced,
};

struct SortSceneOptions {
    SortScreen screen = SortScreen::Full;
    /// The setting "puzzle.screen" (`CREW_PUZZLE_SCREEN`): "reduced" gives the reduced screen,
    /// anything else the full one.
    static SortSceneOptions FromSettings();
    static constexpr const char* kScreenSetting = "puzzle.screen";
};

/// "Sort Imposter", portrait: the board of boxes (taps on "Box0", "Box1", ...), the screen
/// controller with its buttons, the tutorial hand, the puzzle's ad manager ("ADS") and its scene
/// loader. Called with the scene alone it takes its options from the settings. A callable object
/// so the build list can name it as a one-argument builder.
struct SortSceneBuilder {
    void operator()(engine::Scene& scene) const;
    void operator()(engine::Scene& scene, const SortSceneOptions& options) const;
};
inline constexpr SortSceneBuilder BuildSortScene{};

}  // namespace box_sort
