#pragma once

#include "engine/engine.h"
#include "engine/physics/contact_listener.h"

namespace arcade {

class GameManager_Circle;

/// On both halves of the ring. The front half "Ring" carries the 2D body: a tap while the game
/// runs pushes it up. The back half "Ring(back)", drawn behind the sticks, follows it.
class RingRoot : public engine::Component, public engine::IContactListener {
public:
    static constexpr const char* kFrontName = "Ring";
    static constexpr const char* kBackName = "Ring(back)";
    /// How far the back half sits from the front half in x; its shape is drawn that far back.
    static constexpr float kBackShift = 158;

    engine::Ref<GameManager_Circle> _GameManaging;
    float speed = 0;
    engine::Ref<engine::GameObject> Ring;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace arcade
