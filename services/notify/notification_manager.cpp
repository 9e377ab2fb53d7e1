/*
 * Requests the posting permission when needed, then subscribes to two messaging events and logs
 * them.
 */
#include "services/notify/notification_manager.h"

#include "engine/notify/messaging.h"
#include "engine/platform/permissions.h"

namespace services {

void NotificationManager::Start() {
    engine::PermissionService& permissions = engine::PermissionService::Current();
    // The request gets an empty result handler, and the subscriptions below follow without waiting
    // for the player's answer.
    if (!permissions.HasUserAuthorizedPermission(engine::PermissionService::kPostNotifications))
        permissions.RequestUserPermission(engine::PermissionService::kPostNotifications, {});
    engine::notify::MessagingService& messaging = engine::notify::MessagingService::Current();
    // The token is a credential of the device: only its arrival is logged.
    messaging.tokenReceived.Subscribe(
        this, [](const std::string&) { engine::Log::Info("Received Registration Token"); });
    // Logs the sender; the handler reads nothing else from the message.
    messaging.messageReceived.Subscribe(this, [](const engine::notify::RemoteMessage& message) {
        engine::Log::Info("Received a new message from: " + message.from);
    });
}

}  // namespace services
