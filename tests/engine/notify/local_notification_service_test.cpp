/*
 * Exercises the local notification service against a hand-driven clock and a temporary directory,
 * and then the recording fake. Sending puts a notification on the schedule; a world step compares
 * fire times with the clock, moves due ones to the displayed list and shows a toast, and the
 * received event follows on a later step. Persistence is tested by opening another service on the
 * same directory. World time and clock time are separate, so a test has to advance the clock and
 * then step the world before anything is posted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/notify/fake_notification_service.h"
#include "engine/notify/local_notification_service.h"
#include "engine/platform/service_settings.h"
#include "engine/platform/toast.h"
#include "engine/time/clock.h"
#include "support/test_environment.h"

using namespace engine;
using namespace engine::notify;
namespace fs = std::filesystem;

namespace {

// Opens in binary mode so that line endings are not translated and the comparison is byte for
// byte. A file that cannot be opened yields an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets importance and description to recognisable values because the reload test compares them
// after a round trip through the file.
NotificationChannel Channel() {
    NotificationChannel c;
    c.id = "channel_id";
    c.name = "Crew Games";
    c.description = "Default channel";
    c.importance = Importance::High;
    c.enableLights = false;
    c.lockScreenVisibility = LockScreenVisibility::Public;
    return c;
}

Notification Note(std::string title, std::string text, DateTime fireTime) {
    Notification n;
    n.title = std::move(title);
    n.text = std::move(text);
    n.smallIcon = "small";
    n.largeIcon = "large";
    n.fireTime = fireTime;
    return n;
}

class LocalNotificationsTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string and the directory name can be taken from it only after the call.
        std::string pattern = (fs::path(testing::TempDir()) / "notify-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    DateTime Now() const { return clock.Now(); }

    // No service is handed this world, yet stepping it is what makes them post.
    World world;
    fs::path dir;
    // Local time two hours east of UTC, as on a phone.
    ManualClock clock{DateTime::FromParts(2024, 6, 1, 12, 0, 0).AsLocal(120)};
    // Declared after the clock it refers to: members are built in order and destroyed in reverse,
    // so the override ends before the clock does.
    ScopedClock useClock{clock};
};

TEST_F(LocalNotificationsTest, TheScheduleAndChannelsSurviveANewInstance) {
    int first = 0, second = 0;
    {
        // The block destroys this service before the next one opens, so what is read back below
        // can come only from the directory.
        LocalNotificationService service(dir);
        service.RegisterChannel(Channel());
        first = service.SendNotification(
            Note("I'm already hungry", "The impostor is waiting for you", Now().AddSeconds(600)),
            "channel_id");
        Notification repeating = Note("Oxygen", "Come in quickly", Now().AddHours(2));
        repeating.repeatInterval = TimeSpan::FromDays(1);
        second = service.SendNotification(repeating, "channel_id");
    }
    EXPECT_TRUE(fs::exists(dir / LocalNotificationService::kFileName));
    LocalNotificationService again(dir);
    ASSERT_EQ(again.Channels().size(), 1u);
    EXPECT_EQ(again.Channels()[0].id, "channel_id");
    EXPECT_EQ(again.Channels()[0].importance, Importance::High);
    EXPECT_EQ(again.Channels()[0].description, "Default channel");
    auto scheduled = again.Scheduled();
    // The first is due after ten minutes and the second after two hours, so sending order and
    // firing order agree and the checks by index hold for both.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].id, first);
    EXPECT_EQ(scheduled[0].notification.title, "I'm already hungry");
    EXPECT_EQ(scheduled[0].notification.fireTime, Now().AddSeconds(600));
    EXPECT_EQ(scheduled[0].notification.largeIcon, "large");
    EXPECT_FALSE(scheduled[0].notification.repeatInterval);
    EXPECT_EQ(scheduled[1].id, second);
    ASSERT_TRUE(scheduled[1].notification.repeatInterval);
    EXPECT_EQ(*scheduled[1].notification.repeatInterval, TimeSpan::FromDays(1));
    // The new service must carry on numbering from what was saved. Starting afresh could hand out
    // an identifier that a scheduled notification already has.
    EXPECT_GT(again.SendNotification(Note("t", "x", Now()), "channel_id"), second)
        << "identifiers are never reused";
}

TEST_F(LocalNotificationsTest, ADueNotificationShowsAsAToastByTheClock) {
    LocalNotificationService service(dir);
    service.RegisterChannel(Channel());
    std::vector<std::string> received;
    service.notificationReceived.Subscribe(
        [&](ScheduledNotification n) { received.push_back(n.notification.title); });
    service.SendNotification(
        Note("I'm already hungry", "The impostor is waiting for you", Now().AddSeconds(60)),
        "channel_id");
    // A second of world time leaves the manual clock where it was, so nothing becomes due.
    world.RunFor(1.0);
    EXPECT_FALSE(Toast::Visible());
    clock.AdvanceSeconds(59);
    world.Step(0.02);
    EXPECT_FALSE(Toast::Visible());
    // The clock now stands at exactly 60 seconds, the fire time itself, and that already counts as
    // due; at 59 it did not.
    clock.AdvanceSeconds(1);
    world.Step(0.02);
    ASSERT_TRUE(Toast::Visible());
    EXPECT_EQ(Toast::Visible()->text, "I'm already hungry: The impostor is waiting for you");
    EXPECT_TRUE(service.Scheduled().empty());
    ASSERT_EQ(service.Displayed().size(), 1u);
    EXPECT_TRUE(received.empty()) << "raised through the queue";
    world.Step(0.02);
    EXPECT_EQ(received, std::vector<std::string>{"I'm already hungry"});

    // Opened while the first service is still alive, so the post must have been written when it
    // happened and not on destruction.
    LocalNotificationService again(dir);
    EXPECT_TRUE(again.Scheduled().empty()) << "the post is saved";
    EXPECT_EQ(again.Displayed().size(), 1u);
}

TEST_F(LocalNotificationsTest, AnUnspecifiedFireTimeIsReadOnTheLocalClock) {
    // Built without a directory, and the channel named below is never registered; scheduling and
    // posting work all the same.
    LocalNotificationService service;
    // Drops the zone but keeps the wall-clock digits. Taken as UTC, the time would be off by the
    // two-hour offset, and the checks at 299 and 300 seconds would fail.
    DateTime wallClock = Now().AsUnspecified().AddMinutes(5);
    service.SendNotification(Note("a", "b", wallClock), "channel_id");
    clock.AdvanceSeconds(299);
    world.Step(0.02);
    EXPECT_EQ(service.Displayed().size(), 0u);
    clock.AdvanceSeconds(1);
    world.Step(0.02);
    EXPECT_EQ(service.Displayed().size(), 1u);
}

TEST_F(LocalNotificationsTest, ARepeatingNotificationPostsOnceAfterAnAbsenceAndMovesOn) {
    LocalNotificationService service;
    DateTime start = Now().AddHours(1);
    Notification n = Note("Gas", "Refuel", start);
    n.repeatInterval = TimeSpan::FromSeconds(3600);
    service.SendNotification(n, "channel_id");
    // The times at 1, 2 and 3 hours have all passed by 3.5 hours. They collapse into one post, and
    // the next time is the first one still ahead: 4 hours from now, which is start plus 3.
    clock.AdvanceSeconds(3.5 * 3600);
    world.Step(0.02);
    EXPECT_EQ(service.Displayed().size(), 1u);
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled()[0].notification.fireTime, start.AddHours(3));
    // The clock has not moved, so a further step must not post the missed repeats one by one.
    world.Step(0.02);
    EXPECT_EQ(service.Displayed().size(), 1u);
}

TEST_F(LocalNotificationsTest, CancellingAllClearsTheScheduleForTheNextInstanceToo) {
    {
        LocalNotificationService service(dir);
        service.SendNotification(Note("a", "b", Now().AddSeconds(10)), "channel_id");
        // A fire time already in the past is accepted and posts on the next step, which gives the
        // test one displayed and one waiting notification.
        service.SendNotification(Note("c", "d", Now().AddSeconds(-1)), "channel_id");
        world.Step(0.02);
        ASSERT_EQ(service.Displayed().size(), 1u);
        service.CancelAllDisplayedNotifications();
        EXPECT_TRUE(service.Displayed().empty());
        EXPECT_EQ(service.Scheduled().size(), 1u) << "only the displayed ones go";
        service.CancelAllNotifications();
        EXPECT_TRUE(service.Scheduled().empty());
    }
    LocalNotificationService again(dir);
    EXPECT_TRUE(again.Scheduled().empty());
    // Goes well past the ten-second fire time of the cancelled notification, so it would show up
    // in the toast history if the cancellation had not been saved.
    clock.AdvanceSeconds(60);
    world.Step(0.02);
    EXPECT_EQ(Toast::History(), std::vector<std::string>{"c: d"}) << "only the one due before";
}

TEST_F(LocalNotificationsTest, CancellingOneLeavesTheOthers) {
    LocalNotificationService service;
    // The returned identifier is the handle for cancelling. The channel was never registered, and
    // the call still schedules.
    int a = service.SendNotification(Note("a", "", Now().AddSeconds(10)), "c");
    int b = service.SendNotification(Note("b", "", Now().AddSeconds(20)), "c");
    service.CancelNotification(a);
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled()[0].id, b);
}

TEST_F(LocalNotificationsTest, AnUnreadableFileIsKeptAsideAndReported) {
    fs::path file = dir / LocalNotificationService::kFileName;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // service reads it.
    std::ofstream(file) << "{ not json";
    // Must exist before the service, because the file is read, and the error logged, during
    // construction.
    LogCapture log;
    LocalNotificationService service(dir);
    EXPECT_TRUE(log.Has(LogLevel::Error, "cannot be read"));
    EXPECT_TRUE(service.Scheduled().empty());
    ASSERT_FALSE(service.setAsidePath().empty());
    EXPECT_EQ(ReadBytes(service.setAsidePath()), "{ not json");
    // Setting the bad file aside leaves the name free: the service can save again, and a later
    // instance reads a good schedule.
    service.SendNotification(Note("a", "b", Now().AddSeconds(10)), "c");
    LocalNotificationService again(dir);
    EXPECT_EQ(again.Scheduled().size(), 1u);
}

TEST(FakeNotifications, RecordsWhatIsSentAndCancelled) {
    // This test does not use the fixture, so it sets up its own environment, and does so before
    // the world.
    testsupport::TestEnvironment env;
    World world;
    FakeNotificationService fake;
    // Makes the fake the current service for this scope. The calls below go through the interface,
    // as game code would make them, and the results are read from the fake.
    ScopedUse<NotificationService> use(fake);
    NotificationService& service = NotificationService::Current();
    service.RegisterChannel(Channel());
    int id = service.SendNotification(Note("t", "x", DateTime::FromParts(2024, 1, 1).AsLocal(0)),
                                      "channel_id");
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].channelId, "channel_id");
    EXPECT_EQ(fake.channels.size(), 1u);
    std::vector<int> received;
    fake.notificationReceived.Subscribe([&](ScheduledNotification n) { received.push_back(n.id); });
    // Delivery goes by identifier and does not wait for the fire time. The handler still runs only
    // on the next world step, as with the real service.
    EXPECT_TRUE(fake.Deliver(id));
    EXPECT_TRUE(received.empty());
    world.Step(0.02);
    EXPECT_EQ(received, std::vector<int>{id});
    service.CancelAllDisplayedNotifications();
    service.CancelAllNotifications();
    // Both counters are 1 after one call of each kind, so cancelling everything is not counted as
    // cancelling the displayed ones too.
    EXPECT_EQ(fake.cancelDisplayedCount, 1);
    EXPECT_EQ(fake.cancelAllCount, 1);
    EXPECT_EQ(fake.sent.size(), 1u) << "the record keeps cancelled ones";
    EXPECT_TRUE(fake.Scheduled().empty());
}

}  // namespace
