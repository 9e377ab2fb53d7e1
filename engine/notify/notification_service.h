#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/service_slot.h"
#include "engine/time/date_time.h"

namespace engine::notify {

/// The service's scale: none 0, low 2, default 3, high 4.
enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
/// The service's scale: secret -1, private 0, public 1.
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    std::vector<std::int64_t> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
};

/// A notification to post at `fireTime`. A fire time with an offset (`Clock::Now()` and what is
/// computed from it) is an instant; an unspecified one is a reading of the local clock.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;
    /// Posted again every interval after the first time.
    std::optional<TimeSpan> repeatInterval;
};

/// A notification the service holds, with its identifier and channel.
struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
};

class LocalNotificationService;

/// Local notifications of the platform: channels, notifications scheduled for a time, and the
/// ones displayed. The slot serves the installed service, else a process-wide
/// `LocalNotificationService` that keeps no file. Main thread only.
class NotificationService : public ServiceSlot<NotificationService, LocalNotificationService> {
public:
    NotificationService() = default;
    virtual ~NotificationService() = default;
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    /// Adds the channel, or replaces the one with its id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;
    /// Schedules `notification` on `channelId`; returns its identifier (1 and up). A fire time
    /// already past posts it at the next frame.
    virtual int SendNotification(const Notification& notification,
                                 const std::string& channelId) = 0;
    /// Cancels one notification, scheduled or displayed.
    virtual void CancelNotification(int id) = 0;
    /// Cancels every notification of the application, scheduled and displayed.
    virtual void CancelAllNotifications() = 0;
    /// Removes the displayed notifications; the scheduled ones stay.
    virtual void CancelAllDisplayedNotifications() = 0;
    /// In fire-time order.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    /// Oldest first.
    virtual std::vector<ScheduledNotification> Displayed() const = 0;

    /// A notification was posted while the game runs. Raised on the main thread from the
    /// main-thread queue.
    Event<ScheduledNotification> notificationReceived;
};

}  // namespace engine::notify
