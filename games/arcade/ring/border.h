#pragma once

#include "engine/engine.h"
#include "engine/physics/contact_listener.h"

namespace arcade {

enum class Type2 { Rigth = 0, Left = 1, UpOrDown = 2 };

/// A trigger border of the ring game's track; its parent carries the `GameManager_Circle`.
/// `Rigth` and `Left` are 2D triggers that hear sticks leave; `UpOrDown` is a 3D trigger that
/// hears sticks arrive.
class Border : public engine::Component, public engine::IContactListener {
public:
    Type2 TypeOfBorder = Type2::Rigth;

    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace arcade
