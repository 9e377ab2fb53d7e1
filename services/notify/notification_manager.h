#pragma once

#include "engine/engine.h"

namespace services {

/// Asks for the permission to post notifications when it starts (unless granted) and logs what
/// the push-messaging client reports: that a registration token arrived (never its value) and
/// who sent a message.
class NotificationManager : public engine::Component {
protected:
    void Start() override;
};

}  // namespace services
