#pragma once

#include "engine/object/component.h"

namespace hunt {

/// A vent's two sounds, once at the vent's position (`FMODE_Events::VentEnter` and `VentOut`);
/// silent without the round's `FMODE_Events`.
class VentAudio : public engine::Component {
public:
    void VentSoundEnter();
    void VentSoundExit();
};

}  // namespace hunt
