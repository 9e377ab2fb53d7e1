#pragma once

#include "engine/object/scene.h"

namespace core {

/// The loading scene's name; every game goes home through it.
inline constexpr const char* kLoadingScene = "Loading";

/// Build position 0: the profile holder, the frame rate, and the loading bar with its percentage;
/// it opens build position 1 when the bar is full.
void BuildLoadingScene(engine::Scene& scene);

}  // namespace core
