/*
 * Checks the hub that passes events to registered listeners, along with a sender and a parameter
 * held in std::any. Recording makes listeners that add their name to a shared list, which shows
 * who was called and in what order. The tests then cover listeners that throw, that change the
 * list during a post, or whose target is gone. They compare absolute counts, so each relies on the
 * hub starting out empty.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/box_sort/template/event_dispatcher.h"
#include "support/test_environment.h"

using namespace engine;
using namespace game_template;

namespace {

class Plain : public Component {};

class EventDispatcherTest : public testsupport::EnvironmentTest {
protected:
    World world;
    std::vector<std::string> calls;

    // The name is captured by value because the listener outlives this call. The fixture is
    // captured by pointer, so the listener must not be called after the test ends.
    Listener Recording(std::string name) {
        return MakeListener([this, name](Component*, const std::any&) { calls.push_back(name); });
    }
};

TEST_F(EventDispatcherTest, PostsInRegistrationOrderWithSenderAndParam) {
    auto* hub = EventDispatcher::Instance();
    Component* seenSender = nullptr;
    int seenParam = 0;
    hub->RegisterListener(EventID::ChangeGold, Recording("a"));
    // Kept in a variable because removal needs the same listener again. Registering it twice makes
    // it run twice per post.
    auto twice = Recording("b");
    hub->RegisterListener(EventID::ChangeGold, twice);
    hub->RegisterListener(EventID::ChangeGold, twice);
    hub->RegisterListener(EventID::ChangeGold, MakeListener([&](Component* s, const std::any& p) {
                              seenSender = s;
                              // The cast needs exactly the posted type, here an int; for another
                              // type it would throw out of the listener.
                              seenParam = std::any_cast<int>(p);
                          }));
    EventDispatcherExtension::PostEvent(hub, EventID::ChangeGold, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    // The extension function passes the hub itself as the sender.
    EXPECT_EQ(seenSender, hub);
    EXPECT_EQ(seenParam, 7);

    calls.clear();
    hub->RemoveListener(EventID::ChangeGold, twice);
    hub->PostEvent(EventID::ChangeGem, hub, {});  // no listeners: nothing
    EXPECT_TRUE(calls.empty());
    // At least two listeners remain under ChangeGold and yet the count is 1, so it counts events
    // that have listeners, not the listeners themselves.
    EXPECT_EQ(hub->ListenerCount(), 1);
    hub->ClearAllListener();
    EXPECT_EQ(hub->ListenerCount(), 0);
}

TEST_F(EventDispatcherTest, ThrowingListenerIsLoggedAndRemoved) {
    auto* hub = EventDispatcher::Instance();
    hub->RegisterListener(EventID::ChangeGold, MakeListener([](Component*, const std::any&) {
                              throw std::runtime_error("boom");
                          }));
    hub->RegisterListener(EventID::ChangeGold, Recording("second"));
    // The listener that throws does not stop the post, and the one behind it is still called.
    EventDispatcherExtension::PostEvent(hub, EventID::ChangeGold);
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
    EventDispatcherExtension::PostEvent(hub, EventID::ChangeGold);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "second"}));
    // The count stays at 1 after the second post, which shows that the failed listener was taken
    // out after its first error.
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);

    // The last listener failing takes the event's entry with it.
    hub->RegisterListener(EventID::Revive,
                          MakeListener([](Component*, const std::any&) { throw 5; }));
    // A thrown int is no std::exception, yet it must not reach the caller either.
    hub->PostEvent(EventID::Revive, nullptr, {});
    EXPECT_EQ(hub->ListenerCount(), 1);
}

TEST_F(EventDispatcherTest, ListenersChangingTheListWhilePosting) {
    auto* hub = EventDispatcher::Instance();
    auto last = Recording("last");
    auto third = Recording("third");
    // The first removes the two after it: the walk goes on by position to the list's new end, so
    // the one it added in their place is called, and the removed ones are not.
    hub->RegisterListener(EventID::KillEnemy, MakeListener([&](Component*, const std::any&) {
                              calls.push_back("first");
                              // The listeners are captured by reference, so third and last have to
                              // stay alive until the post is over.
                              hub->RemoveListener(EventID::KillEnemy, third);
                              hub->RemoveListener(EventID::KillEnemy, last);
                              hub->RegisterListener(EventID::KillEnemy, Recording("late"));
                          }));
    hub->RegisterListener(EventID::KillEnemy, third);
    hub->RegisterListener(EventID::KillEnemy, last);
    // At first the list is first, third, last. When the first call returns, it is first, late, so
    // position 1 now holds the new one.
    hub->PostEvent(EventID::KillEnemy, nullptr, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));

    // A listener that clears the hub ends the walk.
    calls.clear();
    // Drops the listeners of the part above, so that the names recorded from here on belong to the
    // new ones.
    hub->ClearAllListener();
    hub->RegisterListener(EventID::Evolve, MakeListener([&](Component*, const std::any&) {
                              calls.push_back("clear");
                              // Empties the list while it is being walked, so the post must not go
                              // on to a position that no longer exists.
                              hub->ClearAllListener();
                          }));
    hub->RegisterListener(EventID::Evolve, Recording("after"));
    hub->PostEvent(EventID::Evolve, nullptr, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"clear"}));

    // A failing listener that removed itself first does not cost the next one its call.
    calls.clear();
    // Declared before it is assigned, because the lambda refers to it by name in order to remove
    // itself.
    Listener self;
    self = MakeListener([&](Component*, const std::any&) {
        hub->RemoveListener(EventID::Evolve, self);
        throw std::runtime_error("gone");
    });
    hub->RegisterListener(EventID::Evolve, self);
    hub->RegisterListener(EventID::Evolve, Recording("next"));
    // Once self is removed, next moves to position 0. Removing the failed listener by its old
    // position would hit next, and stepping on would skip it.
    hub->PostEvent(EventID::Evolve, nullptr, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"next"}));
}

TEST_F(EventDispatcherTest, RedundantListenersOfGoneTargetsAreDropped) {
    auto* hub = EventDispatcher::Instance();
    GameObject* owner = NewGameObject("owner");
    auto* target = owner->AddComponent<Plain>();
    hub->RegisterListener(EventID::PickSkill,
                          MakeListener([](Component*, const std::any&) {}, target));
    hub->RegisterListener(EventID::Revive, Recording("free"));
    // The target has to be gone before the sweep on the next line, which drops listeners by that
    // condition.
    DestroyImmediate(owner);
    hub->RemoveRedundancies();
    // The listener without a target survives, so only the entry for Revive is left.
    EXPECT_EQ(hub->ListenerCount(), 1);
    hub->PostEvent(EventID::Revive, nullptr, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
}

}  // namespace
