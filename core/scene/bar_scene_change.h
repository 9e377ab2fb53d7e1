#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/slider.h"

namespace core {

/// What a scene change behind a loading window touches and the caller's own steps. Every field
/// is optional: an empty window or bar is skipped.
struct BarSceneChange {
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Slider> bar;
    /// Runs first, when the routine starts (within `StartRoutine`); returning false abandons the
    /// change before anything is touched (a change already running, say). May turn the screen.
    std::function<bool()> beforeLoad;
    /// Runs when the scene cannot begin to load (not in the build), after the window is hidden
    /// again; nothing was unloaded.
    std::function<void()> refused;
    /// Runs when the remembered scene has been unloaded; reached only when the routine's owner
    /// outlives that scene.
    std::function<void()> done;
};

/// The frame-exact scene change shared by the hub and the puzzle: remembers the active scene,
/// shows the window and loads `sceneName` additively and asynchronously. While the load runs the
/// bar shows 0.7 x its progress (in the frame the load begins, then once a frame); when it is done
/// the bar shows 0.6, then 0.66, 0.75 and 0.9 at the ends of three frames; then the remembered
/// scene is unloaded while the bar shows 0.9 + 0.1 x the unload's progress. The window is not
/// hidden by a change that happens.
///
/// Start it on the component that drives the change; it stops with that component, so a driver
/// living in the unloaded scene ends with it. The callbacks run inside the routine and may touch
/// the driver; they must not stop the routine themselves.
engine::Routine LoadBehindBar(std::string sceneName, BarSceneChange change);

}  // namespace core
