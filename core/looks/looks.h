#pragma once

#include "engine/base/math.h"
#include "engine/render/render_settings.h"

namespace engine {

class GameObject;
class ShapeRenderer;

/// The standard looks of the games, made of shapes (there are no art assets). Each helper adds
/// renderers to `object`, centred on it, `sortingOrder` and up, so a whole figure moves, scales
/// and hides with its object. Call them while building a scene or later; offsets follow the
/// projection of the object's scene, so the same figure reads alike in 2D and seen from above.
struct Looks {
    /// The parts of a crewmember, facing right (mirror it with a negative x scale).
    struct Crewmember {
        ShapeRenderer* backpack = nullptr;
        ShapeRenderer* leftLeg = nullptr;
        ShapeRenderer* rightLeg = nullptr;
        ShapeRenderer* body = nullptr;
        ShapeRenderer* visor = nullptr;
        ShapeRenderer* shine = nullptr;
    };
    enum class HatStyle { TopHat, Cap, Crown, PartyHat, Beanie };

    /// A rounded body with legs and a backpack in `color`, a pale blue visor, `height` units tall.
    static Crewmember AddCrewmember(GameObject& object, Color color, float height = 1,
                                    int sortingOrder = 0);
    /// A hat sitting on top of a crewmember of `crewHeight` (drawn over it).
    static ShapeRenderer* AddHat(GameObject& object, HatStyle style, Color color,
                                 float crewHeight = 1, int sortingOrder = 0);
    /// A crate: a rounded square with a darker rim and lid line.
    static ShapeRenderer* AddBox(GameObject& object, Color color, Vector2 size = {1, 1},
                                 int sortingOrder = 0);
    /// A sliding door: a frame and a panel; closed panels fill the frame, open ones are slid
    /// into it. Returns the panel.
    static ShapeRenderer* AddDoor(GameObject& object, Vector2 size = {1, 2}, bool open = false,
                                  Color color = Color::FromRGB(140, 150, 165),
                                  int sortingOrder = 0);
    /// A floor vent: a dark rounded grate with slats.
    static ShapeRenderer* AddVent(GameObject& object, Vector2 size = {1.2f, 0.8f},
                                  int sortingOrder = 0);

    /// `color` darkened (factor < 1) or lightened (factor > 1) with the alpha kept.
    static Color Shade(Color color, float factor);
};

}  // namespace engine
