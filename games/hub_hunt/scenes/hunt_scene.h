#pragma once

#include "engine/object/scene.h"

namespace hub_hunt {

inline constexpr const char* kHuntScene = "Hunt";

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

}  // namespace hub_hunt
