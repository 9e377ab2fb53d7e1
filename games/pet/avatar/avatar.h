#pragma once

#include "engine/engine.h"
#include "games/pet/avatar/avatar_animation.h"

namespace pet {

/// Holds the avatar's animation component for the scene.
class Avatar : public engine::Component {
public:
    engine::Ref<AvatarAnimation> _avatarAnimation;
};

}  // namespace pet
