#pragma once

#include "engine/object/world.h"

namespace engine {

/// The running application, as game code sees it.
struct Application {
    /// Frames per second the player aims at (-1: the platform's default).
    static int targetFrameRate() { return World::Current().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }
    /// Quits at the end of the frame; the quit hooks run first.
    static void Quit() { World::Current().RequestQuit(); }
    static bool isPaused() { return World::Current().applicationPaused(); }
};

}  // namespace engine
