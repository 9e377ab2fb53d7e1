/*
 * Runs both halves of the ring with one component that branches on its object's name. The front
 * turns taps into an upward force, the back copies the front's position with a shift, and a
 * reported collision ends the round.
 */
#include "games/arcade/ring/ring_root.h"

#include "engine/input/input.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "games/arcade/ring/game_manager_circle.h"

namespace arcade {

using namespace engine;

void RingRoot::Start() {
    Ring = Find(kFrontName);
}

void RingRoot::Update() {
    if (gameObject().name() == kFrontName) {
        // The manager keeps the time scale at 0 before the start and after the end, so taps then
        // push nothing.
        if (Input::GetMouseButtonDown(0) && Time::timeScale() != 0)
            if (auto* body = GetComponent<Rigidbody2D>())
                body->AddForce(Vector2{0, 1} * (speed * 1000));
        return;
    }
    if (Ring) transform().SetPosition(Ring->transform().position() + Vector3{-kBackShift, 0, 0});
}

void RingRoot::OnCollisionEnter2D(const Collision2D& /*collision*/) {
    if (_GameManaging) _GameManaging->EndGame();
}

}  // namespace arcade
