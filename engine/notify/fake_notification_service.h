#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/notify/notification_service.h"

namespace engine::notify {

/// Records what game code asks of the notification service, for tests. Nothing fires by itself;
/// `Deliver` posts a scheduled notification as the platform would.
class FakeNotificationService final : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    std::vector<NotificationChannel> Channels() const override { return channels; }
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    void CancelAllDisplayedNotifications() override;
    std::vector<ScheduledNotification> Scheduled() const override { return scheduled; }
    std::vector<ScheduledNotification> Displayed() const override { return displayed; }

    /// Moves notification `id` from the schedule to the displayed list and raises
    /// `notificationReceived` at the next drain. False for an id not scheduled.
    bool Deliver(int id);

    std::vector<NotificationChannel> channels;
    /// Every notification sent, cancelled or not, oldest first.
    std::vector<ScheduledNotification> sent;
    std::vector<ScheduledNotification> scheduled;
    std::vector<ScheduledNotification> displayed;
    int cancelAllCount = 0;
    int cancelDisplayedCount = 0;

private:
    int nextId_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine::notify
