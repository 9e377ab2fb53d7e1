#pragma once

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// The round's minimap, on the interface object "map". Bots (when they start) and landed
/// pickups ask it for an icon; each icon then follows its target on its own (`miniMapPic`).
class miniMap : public engine::Component {
public:
    /// Icon templates: for a fighter (tag "Player") and for anything else.
    engine::Prefab imposter;
    engine::Prefab itm;

    /// An icon for `obj` under the map, at its local origin and rotation, local scale 0.063, made
    /// from `imposter` when `obj` is tagged "Player", else from `itm`; it is activated with `obj`
    /// as its target (a fighter's icon also marked `Impostor`). Returns the icon (null for a null
    /// object).
    engine::GameObject* CreateOnMap(engine::GameObject* obj);
};

}  // namespace Minigames::Skarnvale::Scripts::Other
