#pragma once

#include "engine/base/math.h"
#include "engine/render/render_settings.h"

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace core {

/// The standard looks of the games, made of shapes (there are no art assets). Each helper adds
/// renderers to `object`, centred on it, `sortingOrder` and up, so a whole figure moves, scales
/// and hides with its object. Call them while building a scene or later; offsets follow the
/// projection of the object's scene, so the same figure reads alike in 2D and seen from above.
struct Looks {
    /// The parts of a crewmember, facing right (mirror it with a negative x scale).
    struct Crewmember {
        engine::ShapeRenderer* backpack = nullptr;
        engine::ShapeRenderer* leftLeg = nullptr;
        engine::ShapeRenderer* rightLeg = nullptr;
        engine::ShapeRenderer* body = nullptr;
        engine::ShapeRenderer* visor = nullptr;
        engine::ShapeRenderer* shine = nullptr;
    };
    enum class HatStyle { TopHat, Cap, Crown, PartyHat, Beanie };

    /// A rounded body with legs and a backpack in `color`, a pale blue visor, `height` units tall.
    static Crewmember AddCrewmember(engine::GameObject& object, engine::Color color,
                                    float height = 1, int sortingOrder = 0);
    /// A hat sitting on top of a crewmember of `crewHeight` (drawn over it).
    static engine::ShapeRenderer* AddHat(engine::GameObject& object, HatStyle style,
                                         engine::Color color, float crewHeight = 1,
                                         int sortingOrder = 0);
    /// A crate: a rounded square with a darker rim and lid line.
    static engine::ShapeRenderer* AddBox(engine::GameObject& object, engine::Color color,
                                         engine::Vector2 size = {1, 1}, int sortingOrder = 0);
    /// A sliding door: a frame and a panel; closed panels fill the frame, open ones are slid
    /// into it. Returns the panel.
    static engine::ShapeRenderer* AddDoor(
        engine::GameObject& object, engine::Vector2 size = {1, 2}, bool open = false,
        engine::Color color = engine::Color::FromRGB(140, 150, 165), int sortingOrder = 0);
    /// A floor vent: a dark rounded grate with slats.
    static engine::ShapeRenderer* AddVent(engine::GameObject& object,
                                          engine::Vector2 size = {1.2f, 0.8f},
                                          int sortingOrder = 0);

    /// `color` darkened (factor < 1) or lightened (factor > 1) with the alpha kept.
    static engine::Color Shade(engine::Color color, float factor);
};

}  // namespace core
