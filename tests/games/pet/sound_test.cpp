/*
 * Tests the pet game's sounds: SoundMix starts a list of audio sources, each after its own delay,
 * and SoundController is the board through which the rest of the game asks for a mix. The board is
 * reached through a static Instance handle, and SoundController::Call runs one of its methods on
 * it. Delays are counted in frames of 0.02 s, so 0.5 s is 25 steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "games/pet/sound/sound_background.h"
#include "games/pet/sound/sound_controller.h"
#include "games/pet/sound/sound_mix.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;
using pet::SoundMix;
using pet::Managers::SoundController;

class SoundTest : public PetTest {
protected:
    // Adds one source per delay to a single object. playOnAwake is off, so a source that plays was
    // started by the mix.
    SoundMix* MakeMix(const std::vector<float>& times) {
        GameObject* go = world.CreateObject("Mix");
        return go->AddComponentWith<SoundMix>([&](SoundMix& m) {
            for (float t : times) {
                auto* s = go->AddComponent<AudioSource>();
                s->clip = AudioClip("pet_click", 10);
                s->playOnAwake = false;
                m._soundSettings.push_back({t, s});
            }
        });
    }
    static bool Playing(SoundMix* m, std::size_t i) {
        return m->_soundSettings[i].Sound->isPlaying();
    }
};

TEST_F(SoundTest, AMixStartsEachSourceAfterItsDelayAndRestartsFromTheFirst) {
    SoundMix* mix = MakeMix({0, 0.5f});
    mix->Play();
    EXPECT_TRUE(Playing(mix, 0)) << "no delay for the first";
    EXPECT_FALSE(Playing(mix, 1));
    // The checks at 24 and 26 steps lie on either side of the 25 that 0.5 s takes, leaving one
    // frame of slack each way.
    Step(24);
    EXPECT_FALSE(Playing(mix, 1));
    Step(2);
    EXPECT_TRUE(Playing(mix, 1));

    mix->Stop();
    mix->Play();
    Step(15);
    mix->Play();  // the pending second entry is dropped; the sequence starts over
    Step(15);
    EXPECT_FALSE(Playing(mix, 1)) << "0.6 s after the first Play, 0.3 after the second";
    // 26 steps after the second Play, so the delay is counted from there. With the last entry
    // started, nothing is pending.
    Step(11);
    EXPECT_TRUE(Playing(mix, 1));
    EXPECT_FALSE(mix->IsPending());
}

TEST_F(SoundTest, AnEmptyMixDoesNothingAndAPauseStopsAMixThatAsksForIt) {
    SoundMix* empty = MakeMix({});
    empty->Play();
    EXPECT_FALSE(empty->IsPending());

    SoundMix* mix = MakeMix({0, 0.5f});
    mix->_stopOnPause = true;
    mix->Play();
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_FALSE(Playing(mix, 0));
    EXPECT_FALSE(mix->IsPending());
    // 0.8 s, well past the second entry's 0.5 s delay: the pause dropped the entry and the resume
    // did not bring it back.
    Step(40);
    EXPECT_FALSE(Playing(mix, 1));
}

// The toggle is given only its picture and finds the music through the board's _background.
TEST_F(SoundTest, TheMusicToggleTwiceRestoresTheVolumeAndThePicture) {
    SoundMix* music = MakeMix({0});
    world.CreateObject("Board")->AddComponentWith<SoundController>(
        [&](SoundController& c) { c._background = music; });
    GameObject* button = world.CreateObject("MusicButton");
    Image* img = button->AddComponent<Image>();
    auto* toggle = button->AddComponentWith<pet::SoundBackground>(
        [&](pet::SoundBackground& t) { t.SoundImg = img; });
    AudioSource* source = music->_soundSettings[0].Sound.get();
    // A volume other than full, so that putting back a fixed 1 instead of the earlier value would
    // fail.
    source->volume = 0.3f;

    toggle->SoundOffOn();
    EXPECT_EQ(source->volume, 0);
    EXPECT_EQ(img->sprite, toggle->SoundOff);
    EXPECT_TRUE(toggle->mute);
    toggle->SoundOffOn();
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_EQ(img->sprite, toggle->SoundOn);
    EXPECT_FALSE(toggle->mute);
}

// The board made last takes over Instance. When it is destroyed the handle becomes empty and does
// not fall back to the older board, and a Call then does nothing.
TEST_F(SoundTest, TheNewestBoardWinsAndEmptyHandlesDoNothing) {
    SoundMix* coin = MakeMix({0});
    auto* older = world.CreateObject("OldBoard")->AddComponent<SoundController>();
    auto* board = world.CreateObject("Board")->AddComponentWith<SoundController>(
        [&](SoundController& c) { c._get_money = coin; });
    EXPECT_EQ(SoundController::Instance.get(), board);
    EXPECT_TRUE(older->gameObject().activeSelf()) << "the older one stays alive";
    SoundController::Call(&SoundController::GetMoney);
    EXPECT_TRUE(Playing(coin, 0));

    // The board still refers to this mix, but its handle is empty from here on, so the next call
    // must pass over it.
    DestroyImmediate(&coin->gameObject());
    SoundController::Call(&SoundController::GetMoney);  // a mix of a scene that is gone
    board->ErrorCode();                                 // a mix never set
    EXPECT_EQ(board->CatBackground(), nullptr);
    DestroyImmediate(&board->gameObject());
    EXPECT_FALSE(SoundController::Instance);
    SoundController::Call(&SoundController::Click);
}

}  // namespace
}  // namespace pettest
