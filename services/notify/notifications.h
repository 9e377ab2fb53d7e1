#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "services/notify/mobile_local_notification.h"
#include "services/notify/rising_need_bar.h"

namespace services {

/// Reminds the player when a pet's need bar will be full: each start replaces every scheduled
/// notification of the application with one per bar, due when that bar fills. Nothing
/// reschedules them while it runs.
class Notifications : public engine::Component {
public:
    /// Made at start (registering the channel).
    std::unique_ptr<Game::Util::MobileLocalNotification> NotificationsManager;
    /// The bars to watch, in order (scene data).
    std::vector<NeedBarRef> ProgressBars;
    /// Titles at positions 0 to 3, texts at 4 to 7: bar i uses title i and text i + 4.
    std::vector<std::string> NotiData = {
        "I'm already hungry",
        "i'm too tired",
        "We are way low on gas!",
        "There was little oxygen in the air and it was hard to breathe.",
        "The impostor is waiting for you",
        "You haven't been around for a while, we're eagerly awaiting you!",
        "The impostor needs to refuel, otherwise they will be left alone in space.",
        "We haven't replaced the oxygen tanks in a while, come in quickly.",
    };
    /// A bar of the list was missing at start: nothing was cancelled or scheduled.
    bool _barsIsEmpty = false;

    /// Cancels every notification, then schedules one per bar for the moment it fills.
    void InitNotifications();
    /// Schedules the notification of bar `n`, `time` seconds from now. Nothing for a time of 0
    /// or less, nor for a bar without both a title and a text in `NotiData` (logged).
    void SendNotification(int n, double time);

protected:
    void Start() override;
};

}  // namespace services
