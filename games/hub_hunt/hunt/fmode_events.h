#pragma once

#include "engine/audio/sound_events.h"
#include "engine/base/object.h"
#include "engine/object/component.h"

namespace hunt {

/// The round's ten sound events (one per round scene). The last one made is `instance`; making a
/// second logs "Found more then one Audio Manager in the scene" and replaces the first. The
/// handle reads empty once its component is destroyed, and then the round's event sounds are
/// silent. The scene sets the references; code only reads them.
class FMODE_Events : public engine::Component {
public:
    static inline engine::Ref<FMODE_Events> instance;

    engine::EventReference PlayerSteps;
    engine::EventReference PlayerKill;
    engine::EventReference VentOut;
    engine::EventReference VentEnter;
    engine::EventReference DoorsClosed;
    engine::EventReference DoorsOpened;
    engine::EventReference KillBodyFound;
    engine::EventReference SurviveSound;
    engine::EventReference EjectSound;
    engine::EventReference SabotageSound;

protected:
    void Awake() override;
};

}  // namespace hunt
