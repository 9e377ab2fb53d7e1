/*
 * Keeps notifications in public lists that a test can inspect, with no clock, file or display
 * behind them. Sending adds to both `sent` and `scheduled`; `Deliver` moves an entry on to
 * `displayed` and queues the event, while cancelling leaves `sent` untouched.
 */
#include "engine/notify/fake_notification_service.h"

#include <algorithm>

#include "engine/base/main_thread_queue.h"

namespace engine::notify {

void FakeNotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels.begin(), channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels.end())
        *it = channel;
    else
        channels.push_back(channel);
}

int FakeNotificationService::SendNotification(const Notification& notification,
                                              const std::string& channelId) {
    ScheduledNotification s{nextId_++, channelId, notification};
    sent.push_back(s);
    scheduled.push_back(std::move(s));
    // `s` has been moved from by now, so the id is read from the copy in `sent`.
    return sent.back().id;
}

void FakeNotificationService::CancelNotification(int id) {
    auto match = [id](const ScheduledNotification& s) { return s.id == id; };
    std::erase_if(scheduled, match);
    std::erase_if(displayed, match);
}

void FakeNotificationService::CancelAllNotifications() {
    ++cancelAllCount;
    scheduled.clear();
    displayed.clear();
}

void FakeNotificationService::CancelAllDisplayedNotifications() {
    ++cancelDisplayedCount;
    displayed.clear();
}

// A repeat interval is not considered: an entry leaves the schedule on its first delivery, so a
// second call with the same id returns false.
bool FakeNotificationService::Deliver(int id) {
    auto it = std::find_if(scheduled.begin(), scheduled.end(),
                           [id](const ScheduledNotification& s) { return s.id == id; });
    if (it == scheduled.end()) return false;
    // Copied before the erase, which invalidates `it`.
    ScheduledNotification s = *it;
    scheduled.erase(it);
    displayed.push_back(s);
    // The service may be destroyed before the queue runs; the weak pointer has then expired and
    // `this` is not touched.
    MainThreadQueue::Post([alive = std::weak_ptr<int>(alive_), this, s] {
        if (alive.lock()) notificationReceived.Raise(s);
    });
    return true;
}

}  // namespace engine::notify
