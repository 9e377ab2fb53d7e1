#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// One minimap icon. When it starts it takes the round's player fighter (the object named
/// "GameManager" holds it); without one the icon is destroyed at once. Each frame while
/// `activate`: a gone target destroys the icon; otherwise the local position is the target's
/// offset from the player over x and z times 0.02, and a coordinate outside -0.6..0.6 adds 999 to
/// the second coordinate (out of view). A fighter's icon goes when its fighter dies.
class miniMapPic : public engine::Component {
public:
    static constexpr float kScale = 0.02f;
    static constexpr float kEdge = 0.6f;

    engine::Ref<engine::GameObject> target;
    bool activate = false;
    bool Impostor = false;
    engine::Ref<engine::GameObject> playerCharacter;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
