#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/object/scene.h"

namespace app {

/// The scenes of the game in build order: 0 the loading scene, 1 the hub. The games that the
/// hub's buttons name join the list as they are built.
std::vector<engine::SceneEntry> BuildList();

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kHubScene = "Hub";
inline constexpr const char* kHuntScene = "Hunt";

void BuildLoadingScene(engine::Scene& scene);
void BuildHubScene(engine::Scene& scene);
void BuildHuntScene(engine::Scene& scene);

/// Scripted input: taps the named UI object as a finger would; false with a reason otherwise.
bool TapObjectByName(const std::string& name, std::string& why);
/// Scripted input: a tap at screen pixels (origin bottom-left).
void TapScreenPoint(engine::Vector2 point);

}  // namespace app
