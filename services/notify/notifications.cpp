/*
 * Turns each need bar's fill into a reminder due when the bar is full. Start checks the bars
 * before it makes the notification front, and InitNotifications then clears old reminders and
 * passes each bar's index and remaining time to SendNotification.
 */
#include "services/notify/notifications.h"

#include <fmt/format.h>

#include "engine/time/clock.h"

namespace services {

void Notifications::Start() {
    for (const NeedBarRef& bar : ProgressBars) {
        if (!bar) {
            _barsIsEmpty = true;
            break;
        }
    }
    if (_barsIsEmpty) return;
    NotificationsManager = std::make_unique<Game::Util::MobileLocalNotification>();
    InitNotifications();
}

void Notifications::InitNotifications() {
    if (!NotificationsManager) return;
    NotificationsManager->CancelAllNotifications();
    for (std::size_t i = 0; i < ProgressBars.size(); ++i) {
        const IRisingNeedBar* bar = ProgressBars[i].get();
        if (!bar) continue;
        // A bar that rises in 3600 seconds and is 0.75 full has 3600 * 0.25 = 900 seconds left.
        const double seconds = bar->NeedRiseTime() * (1.0 - static_cast<double>(bar->NeedFill()));
        SendNotification(static_cast<int>(i), seconds);
    }
}

void Notifications::SendNotification(int n, double time) {
    // A full bar (or one past full) has nothing to remind of.
    if (!(time > 0) || !NotificationsManager) return;
    const std::size_t title = static_cast<std::size_t>(n);
    const std::size_t text = title + 4;
    // The sign test is needed: for n = -1, title + 4 wraps round to 3 and would pass the size
    // test.
    if (n < 0 || text >= NotiData.size()) {
        engine::Log::Warning(fmt::format("Notifications: no title and text for bar {}", n), this);
        return;
    }
    NotificationsManager->SendNotification(NotiData[title], NotiData[text],
                                           engine::Clock::Now().AddSeconds(time), std::nullopt);
}

}  // namespace services
