#pragma once

#include "engine/engine.h"
#include "engine/ui/slider.h"

namespace core {

/// The full-screen window "LoadingWindow" that a scene change behind a bar shows (see
/// `LoadBehindBar`): "Loading..." over the bar "LoadingBar", whose slider `bar` is set to 0 and
/// takes no input. Built on `canvas`, which the caller puts above everything else; `width` is
/// that of the title and the bar in the canvas's units. The window starts hidden.
engine::GameObject* BuildLoadingWindow(engine::Transform& canvas, engine::Slider*& bar,
                                       float width);

}  // namespace core
