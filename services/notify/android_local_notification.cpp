/*
 * Translates the game's notification calls into channel and notification records for the platform
 * service. The constructor registers the channel, and each later send names it by the stored id,
 * so both sides must use the same string. The object keeps no list of what it sent, which is why
 * the clear and cancel calls take no id and act on everything.
 */
#include "services/notify/android_local_notification.h"

#include "engine/notify/notification_service.h"

namespace Game::Util {

using engine::notify::NotificationService;

AndroidLocalNotification::AndroidLocalNotification(std::string channelId, std::string channelName,
                                                   std::string smallIcon, std::string largeIcon)
    : _smallIcon(std::move(smallIcon)),
      _largeIcon(std::move(largeIcon)),
      _channelId(std::move(channelId)) {
    engine::notify::NotificationChannel channel;
    // Reads the member, since the parameter channelId was already moved from in the initialiser
    // list.
    channel.id = _channelId;
    channel.name = std::move(channelName);
    channel.description = "Default channel";
    channel.importance = engine::notify::Importance::High;
    channel.canBypassDnd = false;
    channel.canShowBadge = true;
    channel.enableLights = false;
    channel.enableVibration = true;
    channel.vibrationPattern = {};
    channel.lockScreenVisibility = engine::notify::LockScreenVisibility::Public;
    // Registration belongs in the constructor because Android 8 and later drop a notification
    // whose channel does not exist.
    NotificationService::Current().RegisterChannel(channel);
}

void AndroidLocalNotification::SendNotification(const std::string& title,
                                                const std::string& content,
                                                const engine::DateTime& triggerTime,
                                                std::optional<engine::TimeSpan> interval) {
    engine::notify::Notification notification;
    notification.title = title;
    notification.text = content;
    notification.smallIcon = _smallIcon;
    notification.fireTime = triggerTime;
    notification.largeIcon = _largeIcon;
    // Without an interval the field keeps the default of its type.
    if (interval) notification.repeatInterval = *interval;
    NotificationService::Current().SendNotification(notification, _channelId);
}

void AndroidLocalNotification::ClearAllDisplayedNotifications() {
    NotificationService::Current().CancelAllDisplayedNotifications();
}

void AndroidLocalNotification::CancelAllNotifications() {
    NotificationService::Current().CancelAllNotifications();
}

}  // namespace Game::Util
