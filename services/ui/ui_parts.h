#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace services::ui {

// The few user-interface builders the services' own canvases (consent, test scene) are made of.

/// Turns `go` into a root canvas laid out for 1920x1080 that scales with the screen.
void MakeCanvas(engine::GameObject& go, int sortingOrder);
/// A UI object under `parent`, anchored at `anchor` (fractions of the parent), at `position`
/// from that anchor, `size` canvas units large.
engine::GameObject* MakeRect(const std::string& name, engine::Transform& parent,
                             engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);
/// Fills the parent.
engine::GameObject* MakeFill(const std::string& name, engine::Transform& parent);
engine::Image* AddImage(engine::GameObject& go, engine::Color color);
engine::Text* AddText(engine::GameObject& go, const std::string& text, int fontSize,
                      engine::Color color = engine::Color::white());
/// A coloured button with a centred label.
engine::Button* MakeButton(const std::string& name, engine::Transform& parent,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           const std::string& label, engine::Color color);

}  // namespace services::ui
