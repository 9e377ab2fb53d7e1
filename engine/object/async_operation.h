#pragma once

#include "engine/base/event.h"

namespace engine {

/// Progress of an asynchronous scene load or unload. A load's progress rises to 0.9 over the
/// loading frames; when `allowSceneActivation` is true the scene is then built, progress becomes 1
/// and `isDone` true, in the scene-load step at the end of a frame. An unload is done in the
/// scene-load step of the frame it was requested in.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    /// Raised once, when the operation is done.
    Event<AsyncOperation&> completed;

private:
    friend class World;
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace engine
