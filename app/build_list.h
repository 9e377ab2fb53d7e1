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

/// How the hunt round is laid out; the game uses the defaults.
struct HuntRoundOptions {
    int crewSize = 6;
};

/// Builds the crew hunt, with the defaults or with `options`. Call it as a scene builder (inside
/// `World::CreateScene` or a build-list entry); the parts wake when the builder returns. A callable
/// object rather than two overloads, so the build list can still name it as a one-argument
/// builder.
struct HuntSceneBuilder {
    void operator()(engine::Scene& scene) const;
    void operator()(engine::Scene& scene, const HuntRoundOptions& options) const;
};
inline constexpr HuntSceneBuilder BuildHuntScene{};

/// Scripted input: taps the named UI object as a finger would; false with a reason otherwise.
bool TapObjectByName(const std::string& name, std::string& why);
/// Scripted input: a tap at screen pixels (origin bottom-left).
void TapScreenPoint(engine::Vector2 point);

}  // namespace app
