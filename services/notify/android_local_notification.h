#pragma once

#include <string>

#include "services/notify/local_notification.h"

namespace Game::Util {

/// Local notifications on one channel of the platform's notification service (the current
/// `engine::notify::NotificationService`). Main thread only.
class AndroidLocalNotification final : public ILocalNotification {
public:
    /// Keeps the icons and the channel and registers the channel: "Default channel", high
    /// importance, badge and vibration on, lights off, public on the lock screen.
    AndroidLocalNotification(std::string channelId, std::string channelName, std::string smallIcon,
                             std::string largeIcon);

    void SendNotification(const std::string& title, const std::string& content,
                          const engine::DateTime& triggerTime,
                          std::optional<engine::TimeSpan> interval) override;
    void ClearAllDisplayedNotifications() override;
    void CancelAllNotifications() override;

private:
    const std::string _smallIcon;
    const std::string _largeIcon;
    const std::string _channelId;
};

}  // namespace Game::Util
