#pragma once

#include <string>

#include "engine/object/find.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

// Small builders for scene code: every screen of the games is made of these.

/// A root canvas laid out for 1920x1080 that scales with the screen.
engine::GameObject* MakeCanvas(engine::Scene& scene, const std::string& name = "Canvas",
                               int sortingOrder = 0);
/// Turns `go` into such a root canvas.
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
                      engine::Color color = engine::Color::white(),
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
/// A coloured button with a centred label (the label object is named `name` + "Text").
engine::Button* MakeButton(const std::string& name, engine::Transform& parent,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           const std::string& label, engine::Color color);

}  // namespace engine::ui
