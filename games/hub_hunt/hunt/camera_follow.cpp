#include "games/hub_hunt/hunt/camera_follow.h"

namespace hunt {

void CameraFollow::Snap() {
    if (engine::GameObject* t = target.get())
        transform().SetPosition(t->transform().position() + offset);
}

}  // namespace hunt
