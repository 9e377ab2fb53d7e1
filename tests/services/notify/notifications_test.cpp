/*
 * Checks the reminders planned from need bars, the notification layer they go through, and the
 * manager that asks for permission and receives messages. Place() gives Notifications a list of
 * bars; a frame later the tests read the schedule back from the fake service. Times are measured
 * against the fixture's manual clock, so the expected delays can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/notify/fake_notification_service.h"
#include "services/notify/mobile_local_notification.h"
#include "services/notify/notification_manager.h"
#include "services/notify/notifications.h"
#include "services/support/services_fixture.h"

using namespace engine;
using namespace engine::notify;
using services::Notifications;

namespace {

/// A pet's need bar as the reminders read it.
class TestBar : public Component, public services::IRisingNeedBar {
public:
    float fill = 0;
    double riseTime = 600;
    float NeedFill() const override { return fill; }
    double NeedRiseTime() const override { return riseTime; }
};

class NotificationsTest : public services_test::ServicesTest {
public:
    TestBar* Bar(float fill, double riseTime) {
        auto* bar = world.CreateObject("Bar")->AddComponent<TestBar>();
        bar->fill = fill;
        bar->riseTime = riseTime;
        return bar;
    }
    // The bars are set while the component is being added. Callers run a frame before reading the
    // schedule, and may change the bars in between.
    Notifications* Place(std::vector<services::NeedBarRef> bars) {
        return world.CreateObject("Notifications")
            ->AddComponentWith<Notifications>(
                [&](Notifications& n) { n.ProgressBars = std::move(bars); });
    }
    double SecondsUntil(const ScheduledNotification& n) const {
        // Both times are taken as UTC ticks because the fire time is of Local kind; mixing a local
        // time with a UTC one would put the zone's offset into the result.
        return static_cast<double>(n.notification.fireTime.UtcTicks() - clock.UtcNow().UtcTicks()) /
               static_cast<double>(DateTime::TicksPerSecond);
    }
};

TEST_F(NotificationsTest, EachBarIsRemindedWhenItWillBeFull) {
    // Planted before the component exists. Three entries afterwards, not four, show that it was
    // cancelled, and that the cancelling came before the new reminders were sent, or those would
    // be gone too.
    notifications.SendNotification(Notification{"old", "stale", "", "", clock.Now(), {}},
                                   "channel_id");
    // The delays are 600 x 1 = 600, 1000 x 0.75 = 750, 800 x 0 = 0 and 60 x 0.5 = 30 seconds. The
    // full bar stands third, so skipping it must not stop the one after it.
    Place({Bar(0.0f, 600), Bar(0.25f, 1000), Bar(1.0f, 800), Bar(0.5f, 60)});
    Frames(1);

    EXPECT_EQ(notifications.cancelAllCount, 1) << "the old schedule is replaced";
    const auto& scheduled = notifications.scheduled;
    ASSERT_EQ(scheduled.size(), 3u) << "a full bar has nothing to remind of";
    struct Expected {
        const char* title;
        const char* text;
        double seconds;
    };
    // In bar order: rise time x (1 - fill) seconds from now.
    const std::vector<Expected> expected = {
        {"I'm already hungry", "The impostor is waiting for you", 600},
        {"i'm too tired", "You haven't been around for a while, we're eagerly awaiting you!", 750},
        {"There was little oxygen in the air and it was hard to breathe.",
         "We haven't replaced the oxygen tanks in a while, come in quickly.", 30},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        const ScheduledNotification& n = scheduled[i];
        EXPECT_EQ(n.notification.title, expected[i].title);
        EXPECT_EQ(n.notification.text, expected[i].text);
        EXPECT_NEAR(SecondsUntil(n), expected[i].seconds, 1e-3);
        EXPECT_EQ(n.notification.fireTime.Kind(), DateTimeKind::Local);
        EXPECT_EQ(n.channelId, "channel_id");
        EXPECT_EQ(n.notification.smallIcon, "small");
        EXPECT_EQ(n.notification.largeIcon, "large");
        EXPECT_FALSE(n.notification.repeatInterval) << "never repeated";
    }
}

TEST_F(NotificationsTest, AMissingBarStopsEverythingBeforeAnythingIsCancelled) {
    auto* gone = Bar(0.5f, 100);
    Notifications* n = Place({Bar(0.2f, 100), gone, Bar(0.1f, 100)});
    // Destroyed after the list was handed over but before the first frame, so the component meets
    // a dead reference. It is second in the list: the valid bar before it must not get a reminder
    // either.
    world.DestroyImmediate(&gone->gameObject());
    Frames(1);
    EXPECT_TRUE(n->_barsIsEmpty);
    EXPECT_EQ(notifications.cancelAllCount, 0);
    EXPECT_TRUE(notifications.sent.empty());
    // Building the notification layer registers its channel, so an empty list shows that the check
    // for missing bars comes before the layer is built.
    EXPECT_TRUE(notifications.channels.empty());
}

TEST_F(NotificationsTest, BarsBeyondTheTextsAndTimesOfZeroOrLessAreSkipped) {
    Notifications* n = Place({Bar(0.5f, 100)});
    Frames(1);
    ASSERT_EQ(notifications.sent.size(), 1u);
    struct Case {
        int bar;
        double seconds;
    };
    // Bars 4 and -1 lie outside the four that have texts; bars 0 and 1 are valid but have a delay
    // of zero or less.
    for (Case c : {Case{4, 30}, Case{-1, 30}, Case{0, 0}, Case{1, -5}}) {
        SCOPED_TRACE(c.bar);
        n->SendNotification(c.bar, c.seconds);
    }
    // Titles come first in the list, then the texts. With six entries bar 1 still finds its text
    // at index 4 + 1 = 5, while bar 2 would need index 6, which no longer exists.
    n->NotiData.resize(6);  // titles for four bars, texts only for two
    n->SendNotification(2, 30);
    EXPECT_EQ(notifications.sent.size(), 1u);
    // The three warnings come from bars 4, -1 and 2. A delay of zero or less is skipped without
    // this warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no title and text"), 3);
    n->SendNotification(1, 30);
    EXPECT_EQ(notifications.sent.size(), 2u);
}

TEST_F(NotificationsTest, TheChannelAndTheRepeatOfTheLayer) {
    // Constructing the layer is enough to register the channel; nothing has been sent at this
    // point.
    Game::Util::MobileLocalNotification layer;
    ASSERT_EQ(notifications.channels.size(), 1u);
    const NotificationChannel& channel = notifications.channels[0];
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Crew Games");
    EXPECT_EQ(channel.description, "Default channel");
    EXPECT_EQ(channel.importance, Importance::High);
    EXPECT_FALSE(channel.canBypassDnd);
    EXPECT_TRUE(channel.canShowBadge);
    EXPECT_FALSE(channel.enableLights);
    EXPECT_TRUE(channel.enableVibration);
    EXPECT_TRUE(channel.vibrationPattern.empty());
    EXPECT_EQ(channel.lockScreenVisibility, LockScreenVisibility::Public);

    layer.SendNotification("t", "c", clock.Now().AddHours(1), TimeSpan::FromDays(1));
    ASSERT_EQ(notifications.sent.size(), 1u);
    EXPECT_EQ(notifications.sent[0].notification.repeatInterval, TimeSpan::FromDays(1));
    // Clearing what is already displayed and cancelling the schedule are separate calls to the
    // service, so each counter goes up by one.
    layer.ClearAllDisplayedNotifications();
    layer.CancelAllNotifications();
    EXPECT_EQ(notifications.cancelDisplayedCount, 1);
    EXPECT_EQ(notifications.cancelAllCount, 1);
}

TEST_F(NotificationsTest, TheManagerAsksOnceAndNeverLogsTheToken) {
    // Permission is missing and the answer is set in advance, so the first frame has to ask and
    // receives a refusal. Messages are still handled after that.
    permissions.SetGranted(PermissionService::kPostNotifications, false);
    permissions.answer = PermissionResult::Denied;
    world.CreateObject("NotificationManager")->AddComponent<services::NotificationManager>();
    Frames(1);
    EXPECT_EQ(permissions.AskedCount(PermissionService::kPostNotifications), 1);

    messaging.RaiseToken("secret-token-123");
    RemoteMessage message;
    message.from = "crew-server";
    messaging.RaiseMessage(message);
    Frames(1);
    EXPECT_TRUE(log.Has("Received Registration Token"));
    EXPECT_FALSE(log.Has("secret-token-123"));
    EXPECT_TRUE(log.Has("Received a new message from: crew-server"));

    // Granted already: nothing is asked.
    ClearWorld();
    permissions.SetGranted(PermissionService::kPostNotifications, true);
    world.CreateObject("NotificationManager")->AddComponent<services::NotificationManager>();
    Frames(1);
    // The count runs on from the first half of the test, so a total of 1 means that the second
    // manager asked nothing.
    EXPECT_EQ(permissions.AskedCount(PermissionService::kPostNotifications), 1);
}

}  // namespace
