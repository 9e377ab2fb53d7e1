#pragma once

#include "engine/object/component.h"

namespace engine {

/// Marks the object that hears the scene (usually the main camera). Nothing is mixed by
/// position in this engine; the marker is kept so scenes read as they are designed.
class AudioListener : public Component {};

}  // namespace engine
