/*
 * Tests the messaging services, local and fake, through their token and message events. Raising an
 * event only queues it; subscribers hear it when the world is next stepped, so the tests check for
 * silence first and then step. The queue must also forget events whose sender has been destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/notify/messaging.h"
#include "engine/platform/service_settings.h"
#include "support/test_environment.h"

using namespace engine;
using namespace engine::notify;

namespace {

TEST(LocalMessaging, RaisesItsTokenOnceShortlyAfterStartingAndDeliversMessages) {
    testsupport::TestEnvironment env;
    World world;
    // The token is due after 0.25 seconds of world time: the first run stops at 0.2 and hears
    // nothing, the second reaches 0.4 and does.
    LocalMessagingService messaging(0.25);
    std::vector<std::string> tokens;
    std::vector<std::string> senders;
    messaging.tokenReceived.Subscribe([&](std::string token) { tokens.push_back(token); });
    messaging.messageReceived.Subscribe([&](RemoteMessage m) { senders.push_back(m.from); });
    world.RunFor(0.2);
    EXPECT_TRUE(tokens.empty());
    world.RunFor(0.2);
    EXPECT_EQ(tokens,
              std::vector<std::string>{ServiceSettings::Get(ServiceSettings::kMessagingToken)});
    EXPECT_TRUE(messaging.tokenSent());

    messaging.Deliver(RemoteMessage{"sender-1", "m1", "Hi", "Come back", {}});
    EXPECT_TRUE(senders.empty());
    world.Step(0.02);
    EXPECT_EQ(senders, std::vector<std::string>{"sender-1"});
    // Five more seconds would expose a token that is raised repeatedly instead of once.
    world.RunFor(5.0);
    EXPECT_EQ(tokens.size(), 1u);
}

TEST(FakeMessaging, RaisesWhatTheTestAsksThroughTheQueue) {
    testsupport::TestEnvironment env;
    World world;
    FakeMessagingService fake;
    ScopedUse<MessagingService> use(fake);
    int tokens = 0;
    std::string body;
    // Subscribes through the current service while the test raises events on the fake, which shows
    // that both are the same object.
    MessagingService::Current().tokenReceived.Subscribe([&](std::string) { ++tokens; });
    MessagingService::Current().messageReceived.Subscribe([&](RemoteMessage m) { body = m.body; });
    fake.RaiseToken("secret");
    fake.RaiseMessage(RemoteMessage{"s", "id", "t", "hello", {{"k", "v"}}});
    EXPECT_EQ(tokens, 0);
    world.Step(0.02);
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(body, "hello");
}

TEST(FakeMessaging, NothingArrivesFromAClientThatIsGone) {
    testsupport::TestEnvironment env;
    World world;
    auto fake = std::make_unique<FakeMessagingService>();
    int heard = 0;
    fake->tokenReceived.Subscribe([&](std::string) { ++heard; });
    fake->RaiseToken("t");
    // Destroys the sender while its token is still queued. The step below must drop that event;
    // the counter it would raise is still alive, so a late delivery would show as 1.
    fake.reset();
    world.Step(0.02);
    EXPECT_EQ(heard, 0);
}

}  // namespace
