#pragma once

#include "engine/object/component.h"

namespace hunt {

/// A door's two sounds, once at the door's position (`FMODE_Events::DoorsClosed` and
/// `DoorsOpened`); silent without the round's `FMODE_Events`.
class DoorsAudio : public engine::Component {
public:
    void DoorsSoundClosed();
    void DoorsSoundOpened();
};

}  // namespace hunt
