/*
 * Checks sound output with a working device, with none and when muted, using SDL's dummy audio
 * driver so that no hardware is needed. A device that cannot be opened must not disturb the game:
 * the world keeps running, sources keep playing and one log line tells why it is silent.
 */
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/sdl/audio_output.h"
#include "engine/sdl/desktop_sound.h"
#include "support/test_environment.h"

using namespace desktoptest;

namespace {

TEST(DesktopSoundTest, TheDummyDriverOpensAFloatStereoDeviceThatClosesCleanly) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    // Declared before the output that is opened on it, so it outlives the device.
    Mixer mixer;
    std::string error;
    {
        std::unique_ptr<AudioOutput> out = AudioOutput::Open(mixer, error);
        ASSERT_TRUE(out) << error;
        EXPECT_EQ(out->driverName(), "dummy");
        EXPECT_GT(out->bufferFrames(), 0);
    }
    // And again: the subsystem went down with the first one.
    EXPECT_TRUE(AudioOutput::Open(mixer, error)) << error;

    World world;
    LogCapture log;
    {
        // A scope of its own, so that shutting the sound down also falls within the captured log.
        DesktopSound sound(world, SoundTable(), false);
        EXPECT_TRUE(sound.audible());
        SoundEvents::PlayOneShot("event:/Anything", {1, 0, 0});
        world.RunFrames(3);
    }
    EXPECT_EQ(log.Count("Sound is off"), 0);
}

TEST(DesktopSoundTest, NoDeviceOrMuteRunsSilentWithOneLogLine) {
    // These are plain tests without a fixture, so the environment is set up as a local.
    testsupport::TestEnvironment env;
    World world;
    auto* source = world.CreateObject("Speaker")->AddComponentWith<AudioSource>([](AudioSource& s) {
        s.clip = AudioClip("Walk", 1);
        s.loop = true;
    });
    {
        // An unknown driver name makes opening the device fail on any machine.
        EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
        LogCapture log;
        DesktopSound sound(world, SoundTable(), false);
        EXPECT_FALSE(sound.audible());
        EXPECT_FALSE(sound.silentBecause().empty());
        SoundEvents::PlayOneShot("event:/Anything");
        world.RunFrames(3);
        EXPECT_TRUE(source->isPlaying()) << "the game runs on as before";
        EXPECT_EQ(log.Count(LogLevel::Warning, "Sound is off: "), 1);
        // One entry is the warning and the other comes from the played event, so the three frames
        // add no further lines.
        EXPECT_EQ(log.entries.size(), 2u) << "the line, and the event's own record";
    }
    {
        EnvGuard driver("SDL_AUDIODRIVER", "dummy");
        LogCapture log;
        // The last argument mutes. The dummy driver could open, so the silence comes from the mute
        // alone, and it is logged as information because it was asked for.
        DesktopSound sound(world, SoundTable(), true);
        EXPECT_FALSE(sound.audible());
        EXPECT_EQ(sound.silentBecause(), "muted");
        EXPECT_EQ(log.Count(LogLevel::Info, "Sound is off: muted"), 1);
    }
    // Played events are kept outside the world and would otherwise carry over into later tests.
    SoundEvents::Clear();
}

}  // namespace
