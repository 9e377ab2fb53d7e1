/*
 * Raises events whose handlers unsubscribe, subscribe, throw or lose their owner during or between
 * dispatches, and records who ran. A last test checks that seeded random numbers repeat and stay
 * within their bounds.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

TEST(Event, ChangesDuringDispatchAreSafe) {
    Event<int> ev;
    std::vector<int> seen;
    int second = 0;
    // The handler captures its own id by reference; the id is read when Raise runs, after
    // Subscribe has returned it.
    int first = ev.Subscribe([&](int v) {
        seen.push_back(v);
        ev.Unsubscribe(first);   // itself
        ev.Unsubscribe(second);  // and the next one, which must not run
        ev.Subscribe([&](int w) { seen.push_back(100 + w); });
    });
    second = ev.Subscribe([&](int v) { seen.push_back(-v); });
    ev.Raise(1);
    // The handler added during this dispatch must wait for the next one, where it alone is left
    // and records 100 + 2.
    EXPECT_EQ(seen, (std::vector<int>{1}));
    ev.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 102}));
}

TEST(Event, ThrowingHandlerIsLoggedAndOthersRun) {
    LogCapture log;
    Event<> ev;
    int ran = 0;
    ev.Subscribe([] { throw std::runtime_error("handler broke"); });
    ev.Subscribe([&] { ++ran; });
    ev.Raise();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "handler broke"));
}

TEST(Event, OwnedHandlerIsDroppedWithItsOwner) {
    testsupport::TestEnvironment env;
    World world;
    struct C : Component {};
    auto* c = world.CreateObject("o")->AddComponent<C>();
    Event<> ev;
    int ran = 0;
    ev.Subscribe(c, [&] { ++ran; });
    ev.Raise();
    // The handler is tied to c, so destroying the object that holds c ends it without an
    // Unsubscribe.
    world.DestroyImmediate(&c->gameObject());
    ev.Raise();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ev.Count(), 0);
}

TEST(Random, SeededRangesRepeatAndRespectBounds) {
    testsupport::TestEnvironment env;
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(10000, 99999));
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(10000, 99999), a[i]);
    for (int i = 0; i < 100000; ++i) {
        // Whole-number ranges leave out the upper bound, while real ones may return it.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}
