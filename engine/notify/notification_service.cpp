/*
 * Instantiates the notification slot here, where the local service is a complete type.
 */
#include "engine/notify/notification_service.h"

#include "engine/base/service_slot_local.h"
#include "engine/notify/local_notification_service.h"

template class engine::ServiceSlot<engine::notify::NotificationService,
                                   engine::notify::LocalNotificationService>;
