/*
 * Checks the hunt's sounds through two recorders: SoundEvents for events named by id and
 * AudioRecord for clips played on sources or at points. The single-component tests build bare
 * objects and call or message them directly, while the walking test opens a whole round and drives
 * the imposter by key. The recorders gather across steps, so a test clears them before the part it
 * wants to count.
 */
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_record.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "games/hub_hunt/hunt/audio_script.h"
#include "games/hub_hunt/hunt/characters_audio.h"
#include "games/hub_hunt/hunt/doors_audio.h"
#include "games/hub_hunt/hunt/player_audio_controller.h"
#include "games/hub_hunt/hunt/sounds.h"
#include "games/hub_hunt/hunt/vent_audio.h"
#include "hunt_fixture.h"

namespace {

using namespace hunttest;

// The footstep test declares a local of the same name, which hides this table of event ids there.
constexpr const hub_hunt::HuntSounds& sounds = hub_hunt::kHuntSounds;

class AudioTest : public HuntTest {
protected:
    // Makes a holder with the event ids these tests use. Each call creates another one, which also
    // takes over the shared instance.
    hunt::FMODE_Events* MakeEvents(const std::string& name) {
        return world.CreateObject(name)->AddComponentWith<hunt::FMODE_Events>(
            [](hunt::FMODE_Events& e) {
                e.PlayerSteps = sounds.PlayerSteps;
                e.DoorsClosed = sounds.DoorsClosed;
                e.DoorsOpened = sounds.DoorsOpened;
                e.VentEnter = sounds.VentEnter;
                e.VentOut = sounds.VentOut;
                e.PlayerKill = sounds.PlayerKill;
            });
    }
    LogCapture log;
};

// The instance is a single slot and not a stack: destroying the second holder leaves it null even
// though the first still exists.
TEST_F(AudioTest, TheLastSoundHolderMadeIsTheInstanceAndADestroyedOneReadsEmpty) {
    hunt::FMODE_Events* first = MakeEvents("First");
    EXPECT_EQ(hunt::FMODE_Events::instance, first);
    EXPECT_FALSE(log.Has("Found more then one Audio Manager in the scene"));
    hunt::FMODE_Events* second = MakeEvents("Second");
    EXPECT_EQ(log.Count("Found more then one Audio Manager in the scene"), 1);
    EXPECT_EQ(hunt::FMODE_Events::instance, second);
    world.DestroyImmediate(second);
    EXPECT_EQ(hunt::FMODE_Events::instance, nullptr);

    // Then the round's event sounds are silent.
    GameObject* door = world.CreateObject("Door");
    // With the slot empty the call must neither crash nor record an event.
    door->AddComponent<hunt::DoorsAudio>()->DoorsSoundClosed();
    EXPECT_TRUE(SoundEvents::Records().empty());

    auto* board = world.CreateObject("Board")->AddComponent<hunt::AudioScript>();
    EXPECT_EQ(hunt::AudioScript::instance, board);
    // The second board logs the same text as the second event holder did, so the count goes from 1
    // to 2.
    world.CreateObject("Board2")->AddComponent<hunt::AudioScript>();
    EXPECT_EQ(log.Count("Found more then one Audio Manager in the scene"), 2);
}

TEST_F(AudioTest, PositionalEventsPlayOnceWhereTheirComponentIs) {
    MakeEvents("Events");
    struct Case {
        const char* event;
        std::function<void(GameObject&)> play;
    };
    // Each row pairs an event id with the call that should raise it. The rows run on a fresh
    // object each, at x = 1 to 5, so a position kept from an earlier row would not match.
    const Case cases[] = {
        {sounds.DoorsClosed,
         [](GameObject& g) { g.AddComponent<hunt::DoorsAudio>()->DoorsSoundClosed(); }},
        {sounds.DoorsOpened,
         [](GameObject& g) { g.AddComponent<hunt::DoorsAudio>()->DoorsSoundOpened(); }},
        {sounds.VentEnter,
         [](GameObject& g) { g.AddComponent<hunt::VentAudio>()->VentSoundEnter(); }},
        {sounds.VentOut, [](GameObject& g) { g.AddComponent<hunt::VentAudio>()->VentSoundExit(); }},
        {sounds.PlayerSteps, [](GameObject& g) {
             g.AddComponent<hunt::CharactersAudio>();
             // The step is sent by method name, so this also checks that the component answers to
             // "StepSound".
             g.SendMessage("StepSound");
         }}};
    float x = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Without this the events of earlier rows would still be counted and the size check below
        // would fail from the second row on.
        SoundEvents::Clear();
        GameObject* go = world.CreateObject("Source");
        go->transform().SetPosition({x, 0, 2});
        c.play(*go);
        ASSERT_EQ(SoundEvents::Records().size(), 1u);
        EXPECT_EQ(SoundEvents::Records()[0].eventId, c.event);
        EXPECT_EQ(SoundEvents::Records()[0].position, (Vector3{x, 0, 2}));
        x += 1;
    }
}

TEST_F(AudioTest, AFootstepSoundsOnlyFromAClipWeighingMoreThanAHalf) {
    GameObject* go = world.CreateObject("Walker");
    // The place is off the origin on purpose: read as a local point, (1, 0, 2) is added to itself
    // and gives (2, 0, 4), while a world reading would stay at (1, 0, 2).
    go->transform().SetPosition({1, 0, 2});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", AnimationClip("Idle", 1, true));
    go->AddComponent<Animator>()->runtimeAnimatorController = controller;
    auto* sounds = go->AddComponentWith<hunt::Sounds>([](hunt::Sounds& s) {
        s.FootstepAudioClips = {AudioClip("StepA", 0.2f), AudioClip("StepB", 0.2f)};
    });
    struct Case {
        float weight;
        int plays;
    };
    // The limit is strict: a weight of exactly 0.5 is silent and 0.51 plays.
    for (Case c : {Case{0.5f, 0}, Case{0.51f, 1}, Case{1, 1}, Case{0.2f, 0}}) {
        SCOPED_TRACE(c.weight);
        AudioRecord::Clear();
        AnimationEvent e;
        e.functionName = "OnFootstep";
        e.animatorClipInfo = {"Walk", c.weight};
        // The event goes through the animator, which has to find OnFootstep on the same object by
        // its name.
        go->GetComponent<Animator>()->RaiseEvent(e);
        ASSERT_EQ(AudioRecord::Count(AudioActionKind::PlayClipAtPoint), c.plays);
        if (c.plays) {
            const AudioAction& a = AudioRecord::Actions().back();
            EXPECT_TRUE(a.clip == "StepA" || a.clip == "StepB");
            EXPECT_FLOAT_EQ(a.volume, 0.5f);
            // The position read as a point of the object's own space.
            EXPECT_EQ(a.position, (Vector3{2, 0, 4}));
        }
    }
    AudioRecord::Clear();
    // An empty clip list leaves nothing to pick from, and the call must then do nothing.
    sounds->FootstepAudioClips.clear();
    sounds->OnFootstep(AnimationEvent{});
    EXPECT_TRUE(AudioRecord::Actions().empty());
}

TEST_F(AudioTest, TheWalkingLoopStartsOnceAndFollowsTheImpostersWalk) {
    MapOptions o;
    o.crew = 1;
    OpenRound(o);
    auto* audio = ImposterObject().GetComponent<hunt::PlayerAudioController>();
    AudioSource* walk = audio->audioSourceWalk.get();
    world.Step(0.02);
    // Repeated calls while the loop is already playing must not restart it, so the source still
    // has one action after all ten.
    for (int i = 0; i < 10; ++i) audio->PlayWalkingSound();
    EXPECT_EQ(AudioRecord::Of(*walk).size(), 1u);
    // Stopping before the clear makes the key-driven part below begin from silence with an empty
    // record.
    audio->StopWalking();
    AudioRecord::Clear();

    // The walker's steps drive it.
    Input::ReportKey(KeyCode::D, true);
    world.RunFor(0.5);
    EXPECT_TRUE(walk->isPlaying());
    Input::ReportKey(KeyCode::D, false);
    world.RunFor(0.1);
    EXPECT_FALSE(walk->isPlaying());
    // Comparing the full list of actions, not just the final state, catches a loop that is started
    // again on each frame of the walk.
    std::vector<AudioActionKind> kinds;
    for (const AudioAction& a : AudioRecord::Of(*walk)) kinds.push_back(a.kind);
    EXPECT_EQ(kinds, (std::vector<AudioActionKind>{AudioActionKind::Play, AudioActionKind::Stop}));
    // And the walk's animation raised footsteps on the way.
    EXPECT_GE(AudioRecord::Count(AudioActionKind::PlayClipAtPoint), 1);

    // The vent sound uses the effects source, apart from the walking loop's.
    audio->PlayVent();
    EXPECT_EQ(audio->audioSourceEffects->clip.name, "VentIn");
    EXPECT_TRUE(audio->audioSourceEffects->isPlaying());
}

}  // namespace
