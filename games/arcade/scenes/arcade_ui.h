#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace arcade {

/// The screen both arcade games share: a score label at the top (hidden until the start), an
/// end panel with the final score, and the home button that goes back through the loading scene.
struct ArcadeScreen {
    engine::GameObject* canvas = nullptr;
    engine::Text* score = nullptr;
    engine::GameObject* endPanel = nullptr;
    engine::Button* home = nullptr;
};

/// Makes `scene` a flat one (drawn in the x-y plane) under a "Main Camera" 1080 units tall, ten
/// units in front of the plane, clearing to `background`.
void MakeFlatCamera(engine::Scene& scene, engine::Color background);

/// `hint` is the line on the end panel under the score.
ArcadeScreen MakeArcadeScreen(engine::Scene& scene, const std::string& hint);

/// A button on `screen`'s canvas.
engine::Button* MakeArcadeButton(engine::Transform& parent, const std::string& name,
                                 engine::Vector2 anchor, engine::Vector2 position,
                                 const std::string& label);

}  // namespace arcade
