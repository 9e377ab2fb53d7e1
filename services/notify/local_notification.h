#pragma once

#include <optional>
#include <string>

#include "engine/time/date_time.h"

namespace Game::Util {

/// The game's small layer over the platform's local notifications.
class ILocalNotification {
public:
    virtual ~ILocalNotification() = default;

    /// Schedules a notification for `triggerTime` (a local date and time), repeated every
    /// `interval` when one is given.
    virtual void SendNotification(const std::string& title, const std::string& content,
                                  const engine::DateTime& triggerTime,
                                  std::optional<engine::TimeSpan> interval) = 0;
    virtual void ClearAllDisplayedNotifications() = 0;
    /// Cancels every notification of the application, scheduled and displayed.
    virtual void CancelAllNotifications() = 0;
};

}  // namespace Game::Util
