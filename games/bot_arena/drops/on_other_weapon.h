#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/physics/contact_listener.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// The hit trigger of a shotgun, flamegun or chainsaw model. When it starts, `Hero` is the object
/// four levels up the model's parent chain (model, attachment point, ..., fighter); under a
/// shorter chain `Hero` stays empty and the trigger does nothing. A collider entering the
/// model's trigger while `Hero` still has its fighter component gets that fighter's
/// `CollisionDo`.
class OnOtherWeapon : public engine::Component, public engine::IContactListener {
public:
    engine::Ref<engine::GameObject> Hero;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
