#include "engine/notify/notification_service.h"

#include "engine/notify/local_notification_service.h"

namespace engine::notify {
namespace {

NotificationService* installed = nullptr;

}  // namespace

NotificationService::~NotificationService() {
    if (installed == this) installed = nullptr;
}

NotificationService& NotificationService::Current() {
    if (installed) return *installed;
    static LocalNotificationService local;
    return local;
}

NotificationService* NotificationService::Use(NotificationService* service) {
    NotificationService* previous = installed;
    installed = service;
    return previous;
}

}  // namespace engine::notify
