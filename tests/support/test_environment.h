#pragma once

// Every test starts from the process as a new one would find it, and leaves it so:
//
//     #include "support/test_environment.h"
//
//     class PetTest : public testsupport::EnvironmentTest {  // TEST_F(PetTest, ...)
//     protected:
//         engine::World world;  // members come after the reset and go before the last one
//     };
//
//     TEST(Pet, Eats) {
//         testsupport::TestEnvironment env;  // without a fixture: first, before any world
//         engine::World world;
//     }
//
// At its start and at its end the environment puts every service slot back to a fresh local
// service (ad network, mediation, analytics, notifications, messaging, permissions, clock,
// preference store) and clears the other process-wide state: service settings and the service
// pump's time source, web transfers and posted main-thread work, the ad panel, the object pool,
// the system language, links opened and the opener, toasts, the screen, input, the sound-event
// and audio records with their listeners and limits, the log's console; it seeds the random
// generator as at start-up. Then it runs the resets of the layers the test executable links (core:
// the shuffle's seed, the wallet and its listeners, the profile holder, the profile and the shared
// skin; services: the
// analytics flag, the shared instances and events), and any that a game's tests add with
// `AlsoReset`. The instances of the single-instance bases are handles: they read empty once their
// world is gone. While it lives the environment captures the log in `log`.
// Vibrations, a network state set by a test and sprites added to the table are forgotten too.

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/log.h"

namespace testsupport {

/// Resets the process-wide state when made and again when destroyed (see the top of the file).
/// No world may be alive at either moment: one made before it would keep pointers to what it
/// replaces.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    /// The resets alone, for tools that run several cases in one test.
    static void Reset();

    /// Every entry logged while the environment lives.
    engine::LogCapture log;
};

/// The base of every fixture: `TEST_F` tests run inside a `TestEnvironment`.
class EnvironmentTest : public ::testing::Test, protected TestEnvironment {};

/// The same for parameterised fixtures (`TEST_P`).
template <class Param>
class EnvironmentTestWithParam : public EnvironmentTest,
                                 public ::testing::WithParamInterface<Param> {};

/// A reset the environment runs after its own, in registration order: a layer's or a game's
/// process-wide values. Define one at namespace scope in a test source of the executable:
///
///     const testsupport::AlsoReset huntInstances{[] { hunt::FMODE_Events::instance.Reset(); }};
class AlsoReset {
public:
    explicit AlsoReset(std::function<void()> reset);
};

}  // namespace testsupport
