/*
 * Checks the shared record of sound events: what is kept for a played event, how listeners are
 * told of it, and how the record is bounded. Events are played through static calls that take no
 * world, yet their records carry the frame and the game time of the running world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

class SoundEventsTest : public testsupport::EnvironmentTest {
protected:
    World world;
};

TEST_F(SoundEventsTest, PlayOneShotRecordsTheEventWithItsPositionAndFrame) {
    LogCapture log;
    SoundEvents::PlayOneShot("event:/Kill");
    world.RunFrames(3);
    SoundEvents::PlayOneShot(EventReference("event:/DoorsClosed"), {2, 0, -3.5f});

    const auto& r = SoundEvents::Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].eventId, "event:/Kill");
    EXPECT_FLOAT_EQ(r[0].position.x, 0);
    EXPECT_EQ(r[0].frame, 0u);
    EXPECT_EQ(r[1].eventId, "event:/DoorsClosed");
    EXPECT_FLOAT_EQ(r[1].position.x, 2);
    EXPECT_FLOAT_EQ(r[1].position.z, -3.5f);
    EXPECT_EQ(r[1].frame, 3u);
    // Three frames of 0.02 s.
    EXPECT_NEAR(r[1].time, 0.06, 1e-9);
    EXPECT_EQ(SoundEvents::Count("event:/Kill"), 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Sound event event:/DoorsClosed at (2, 0, -3.5)"));

    SoundEvents::Clear();
    EXPECT_TRUE(SoundEvents::Records().empty());
}

TEST_F(SoundEventsTest, ReferenceByIdentifierOnlyIsRecordedByItsText) {
    EventReference ref;
    // With a guid and no path, the recorded id is built from the four parts, each padded to eight
    // hex digits.
    ref.guid = {0x1234abcd, 1, 0, 0xffffffff};
    SoundEvents::PlayOneShot(ref);
    ASSERT_EQ(SoundEvents::Records().size(), 1u);
    EXPECT_EQ(SoundEvents::Records()[0].eventId, "{1234abcd-00000001-00000000-ffffffff}");
}

TEST_F(SoundEventsTest, NullReferencePlaysNothingAndWarns) {
    LogCapture log;
    SoundEvents::PlayOneShot(EventReference{}, {1, 1, 1});
    EXPECT_TRUE(SoundEvents::Records().empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "empty reference"));
}

TEST_F(SoundEventsTest, ListenerHearsEachEventAndItsOwnEventsDoNotLoop) {
    std::vector<std::string> tones;
    int id = SoundEvents::played().Subscribe([&](const SoundEventRecord& r) {
        tones.push_back(r.eventId);
        // An event played from inside a listener is recorded but not passed to the listener again.
        // Otherwise this callback would call itself without end.
        SoundEvents::PlayOneShot("event:/Echo");
    });
    SoundEvents::PlayOneShot("event:/Survive");
    SoundEvents::played().Unsubscribe(id);
    SoundEvents::PlayOneShot("event:/Eject");
    EXPECT_EQ(tones, (std::vector<std::string>{"event:/Survive"}));
    EXPECT_EQ(SoundEvents::Count("event:/Echo"), 1);
}

TEST_F(SoundEventsTest, RecordStaysBoundedAndKeepsTheNewest) {
    SoundEvents::SetRecordLimit(10);
    for (int i = 0; i < 25; ++i) SoundEvents::PlayOneShot("event:/Step" + std::to_string(i));
    const auto& r = SoundEvents::Records();
    // The record may drop several old entries at once, so its size is checked as a range.
    ASSERT_LE(r.size(), 10u);
    ASSERT_GE(r.size(), 5u);
    EXPECT_EQ(r.back().eventId, "event:/Step24");
    // Step numbers must follow on without a gap. With 10 entries left, entry 9 is step 25 - 10 + 9
    // = 24.
    for (std::size_t i = 1; i < r.size(); ++i)
        EXPECT_EQ(r[i].eventId, "event:/Step" + std::to_string(25 - r.size() + i));
}

}  // namespace
