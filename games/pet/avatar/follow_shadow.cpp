/*
 * Adds the offset to a start position saved once, so it cannot build up over frames; without a
 * target nothing moves.
 */
#include "games/pet/avatar/follow_shadow.h"

namespace pet {

using namespace engine;

void FollowShadow::Start() {
    _start = transform().position();
}

void FollowShadow::LateUpdate() {
    GameObject* target = _target.get();
    if (!target) return;
    transform().SetPosition(
        {target->transform().position().x + _offset.x, _start.y + _offset.y, _start.z + _offset.z});
}

}  // namespace pet
