/*
 * Forwards each call to an Android implementation that is held through the interface, so the
 * methods do not depend on its type.
 */
#include "services/notify/mobile_local_notification.h"

#include "engine/platform/service_settings.h"
#include "services/notify/android_local_notification.h"

namespace Game::Util {

// Building the implementation registers the channel, so the object can schedule once constructed.
// The product name is read here once, with kDefaultProductName as the fallback, and no method
// resets the pointer, so the calls below need no null test.
MobileLocalNotification::MobileLocalNotification()
    : _localNotification(std::make_unique<AndroidLocalNotification>(
          kChannelId, engine::ServiceSettings::Get(kProductNameSetting, kDefaultProductName),
          "small", "large")) {}

void MobileLocalNotification::SendNotification(const std::string& title, const std::string& content,
                                               const engine::DateTime& triggerTime,
                                               std::optional<engine::TimeSpan> interval) {
    _localNotification->SendNotification(title, content, triggerTime, interval);
}

void MobileLocalNotification::ClearAllDisplayedNotifications() {
    _localNotification->ClearAllDisplayedNotifications();
}

void MobileLocalNotification::CancelAllNotifications() {
    _localNotification->CancelAllNotifications();
}

}  // namespace Game::Util
