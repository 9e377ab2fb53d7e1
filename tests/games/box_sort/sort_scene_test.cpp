/*
 * Plays the box puzzle through its public surface: a test opens a stored level, taps boxes or
 * presses interface buttons, steps the world and compares the board, the preference store, the
 * sounds and the panels. Levels come from the shipped assets or from small boards written in the
 * test, listed bottom figure first. Data changes at the tap while the figures are still moving, so
 * checks on positions usually let the motions end first. Several tests reopen the scene in a loop
 * and share one store, so values written in one round carry over unless they are set again.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/audio/sound_events.h"
#include "engine/platform/handheld.h"
#include "engine/pool/object_pool.h"
#include "engine/ui/text.h"
#include "games/box_sort/scene_loader.h"
#include "games/box_sort/scenes/sort_sounds.h"
#include "games/box_sort/template/utility_game.h"
#include "sort_fixture.h"

using namespace engine;
using namespace box_sort;
using boxsorttest::LevelOf;
using boxsorttest::SortTest;
using Tavrel::CsvTools::Tutorials::FirstLevels;

namespace {

const SortSounds& kSounds = kSortSounds;

std::string TextOf(World& world, const char* name) {
    GameObject* go = world.Find(name);
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
}

TEST_F(SortTest, StartUpFromTheStore) {
    // Stored levels count from 0 and labels from 1, so stored level 7 reads "Level 8".
    const struct {
        int level;
        bool storedSound, storedVibrate;
        bool hand, soundOn, vibrateOn;
        const char* label;
    } cases[] = {
        {0, false, false, true, true, true, "Level 1"},  // the tutorial turns both on
        {7, false, true, false, false, true, "Level 8"},
        {49, true, false, false, true, false, "Level 50"},
    };
    for (const auto& c : cases) {
        // Both switches are written before `Open`, since the scene takes them over as it starts.
        secure.SetBool(GameManager::kSoundKey, c.storedSound);
        secure.SetBool(GameManager::kVibrateKey, c.storedVibrate);
        Open(c.level);
        GUIManager* gui = GUIManager::Instance();
        EXPECT_EQ(world.Find("TutorialHand") != nullptr, c.hand) << c.level;
        EXPECT_EQ(GameController::Ins->isTutorialLevel, c.hand) << c.level;
        EXPECT_EQ(gui->isSoundTurnOn, c.soundOn) << c.level;
        EXPECT_EQ(gui->canVibrate, c.vibrateOn) << c.level;
        // Reads the store again, not the interface: on level 0 both switches were stored as false,
        // so true here means the tutorial saved its change.
        EXPECT_EQ(secure.GetBool(GameManager::kSoundKey), c.soundOn) << c.level;
        EXPECT_EQ(gui->soundImg->sprite, gui->soundImgSprite[c.soundOn ? 1 : 0]) << c.level;
        for (auto& source : gui->allSound) EXPECT_EQ(source->volume, c.soundOn ? 1 : 0);
        EXPECT_EQ(TextOf(world, "LevelText"), c.label);
        // No case stores a rewind count, so 5 is what a player without a stored one starts with.
        EXPECT_EQ(TextOf(world, "RewindText"), "5");
    }
}

TEST_F(SortTest, TheStoredLevelChoosesTheBoard) {
    // The last rows go far past and below the ordinary levels: 10000 and -1 must still give a
    // playable board of 11 boxes in two rows.
    const struct {
        int level;
        int boxes, maxCols, rows;
    } cases[] = {
        {0, 2, 1, 1},   {1, 4, 2, 1},   {29, 11, 9, 2},    {30, 7, 5, 2},  {49, 11, 9, 2},
        {50, 11, 9, 2}, {51, 11, 9, 2}, {10000, 11, 9, 2}, {-1, 11, 9, 2},
    };
    for (const auto& c : cases) {
        Open(c.level);
        EXPECT_EQ(static_cast<int>(Boxes().size()), c.boxes) << c.level;
        // `numberCols` equals the number of boxes on the board, not the width of a row; `maxCols`
        // is a separate, smaller figure. Level 1 has 4 and 2.
        EXPECT_EQ(Rules()->numberCols, c.boxes) << c.level;
        EXPECT_EQ(Rules()->maxCols, c.maxCols) << c.level;
        EXPECT_EQ(Rules()->numberRows, c.rows) << c.level;
        for (int i = 0; i < c.boxes; ++i)
            EXPECT_EQ(BoxAt(i)->gameObject().name(), "Box" + std::to_string(i));
        // A box that is already done ignores taps, so no board may start with one.
        for (auto& box : Boxes()) EXPECT_FALSE(box->isDoneBox()) << c.level;
        ExpectFiguresInTheirSlots();
    }
}

TEST_F(SortTest, ABrokenLevelOrMissingAssetsLogTheRuleAndBuildTheGeneratedBoard) {
    FirstLevels broken;
    // Only entry 3 is bad and the other 29 are valid, so the logged error must come from the
    // opened level itself.
    broken.firstLevelsDatas.resize(30, LevelOf(4, {{0, 0, 1, 1}, {1, 1, 0, 0}}));
    broken.firstLevelsDatas[3] = LevelOf(3, {{0, 12}});
    Open(3, &broken);
    EXPECT_EQ(log.Count(LogLevel::Error, "Level 3 cannot be built (box 0 holds id 12"), 1);
    EXPECT_EQ(Boxes().size(), 11u);

    log.Clear();
    // Loads by hand because `Open` treats a null `levels` as "keep the shipped ones". The assets
    // have to be taken away before the first frame, when the board is built.
    world.LoadSceneNow(kSortScene);
    GameManager::Instance()->firstLevels = nullptr;
    world.RunFrames(2, kFrame);
    EXPECT_EQ(log.Count(LogLevel::Error, "no fixed level assets"), 1);
    EXPECT_EQ(Boxes().size(), 11u);
}

// The tap protocol: what a tap on each kind of box does, idle and with a figure lifted.
TEST_F(SortTest, TheTapProtocol) {
    // Box 0: 1 1 0 (top 0); box 1: 0 (top 0); box 2: 1 0 0 1 (full, top 1); box 3 empty;
    // box 4: 2 2 2 2 after the set-up below (done); box 5: 1 (top 1).
    FirstLevels levels;
    // The same board fills all 30 entries, so the stored level passed to `Open` does not decide
    // which boxes appear.
    levels.firstLevelsDatas.resize(30,
                                   LevelOf(6, {{1, 1, 0}, {0}, {1, 0, 0, 1}, {}, {2, 2, 2}, {1}}));
    // The values are box indices on the board above, so a case names its target by the role that
    // box plays.
    enum Target { Empty = 3, Full = 2, Matching = 1, Mismatching = 5, Same = 0, Done = 4 };
    struct Case {
        const char* name;
        bool lifted;
        int target;
        bool menuShown, canvasShown;
        // after the tap
        bool liftedAfter;
        // Figures in box 0 and in the target after the tap. A lifted figure still counts in its
        // own box: lifting from box 1 leaves its count at 1, while a drop from box 0 onto box 1
        // turns 3 and 1 into 2 and 2.
        int fromCount, targetCount;
        bool wrongSound, fallSound;
    };
    const Case cases[] = {
        {"idle on a box", false, Matching, false, false, true, 3, 1, false, false},
        {"idle on an empty box", false, Empty, false, false, false, 3, 0, true, false},
        {"idle on a done box", false, Done, false, false, false, 3, 4, false, false},
        {"idle, menu shown", false, Matching, true, false, false, 3, 1, false, false},
        {"idle, canvas shown", false, Matching, false, true, false, 3, 1, false, false},
        {"lifted onto empty", true, Empty, false, false, false, 2, 1, false, true},
        {"lifted onto full", true, Full, false, false, false, 3, 4, true, false},
        {"lifted onto matching", true, Matching, false, false, false, 2, 2, false, true},
        {"lifted onto mismatching", true, Mismatching, false, false, false, 3, 1, true, false},
        {"lifted onto the same box", true, Same, false, false, false, 3, 3, true, false},
        {"lifted onto a done box", true, Done, false, false, true, 3, 4, false, false},
        {"lifted, menu shown", true, Empty, true, false, true, 3, 0, false, false},
    };
    for (const Case& c : cases) {
        Open(2, &levels);
        // Complete box 4 by hand so it starts done.
        Box* done = BoxAt(Done);
        // The level lists this box with three figures, and each `Open` rebuilds it that way, so it
        // has to be completed again in every round.
        done->SetUp({2, 2, 2, 2});
        SoundEvents::Clear();
        // The lift comes before the panels are shown, because a tap is ignored while one of them
        // is open. The "lifted, menu shown" case could not be set up the other way round.
        if (c.lifted) Tap(Same);
        GUIManager* gui = GUIManager::Instance();
        gui->menuPanel->SetActive(c.menuShown);
        gui->winningCanvasPanel->SetActive(c.canvasShown);
        // Taken after the lift, so only a wrong sound from the tap under test counts.
        const int wrongBefore = SoundEvents::Count(kSounds.Wrong);
        Tap(c.target);
        // `isPeeking` and `currentBox` must change together. A refused drop ends the lift, but a
        // done box or an open menu ignores the tap and leaves the figure lifted.
        EXPECT_EQ(Rules()->isPeeking, c.liftedAfter) << c.name;
        EXPECT_EQ(Rules()->currentBox != nullptr, c.liftedAfter) << c.name;
        EXPECT_FALSE(Rules()->selectedBox) << c.name;
        // When the target is box 0 itself, both counts describe one box, so a single check is
        // enough.
        if (c.target != Same) {
            EXPECT_EQ(BoxAt(Same)->Count(), c.fromCount) << c.name;
            EXPECT_EQ(BoxAt(c.target)->Count(), c.targetCount) << c.name;
        } else {
            EXPECT_EQ(BoxAt(Same)->Count(), c.targetCount) << c.name;
        }
        EXPECT_EQ(SoundEvents::Count(kSounds.Wrong) > wrongBefore, c.wrongSound) << c.name;
        EXPECT_EQ(SoundEvents::Count(kSounds.Falling), c.fallSound ? 1 : 0) << c.name;
        // Only a completed move is saved for undo; lifts and refused drops leave the stack empty.
        EXPECT_EQ(Rules()->movementSaveStack.size(), c.fallSound ? 1u : 0u) << c.name;
        Finish();
        // This holds even for a figure that is still lifted, since a lift raises the drawing
        // inside the figure and leaves the figure's own transform in its slot.
        ExpectFiguresInTheirSlots();
    }
}

// Each figure wears its colour's skin; a lift, a drop and the rest play the named animations and
// raise or settle the drawing in its slot.
TEST_F(SortTest, FiguresWearTheirColoursSkinAndPlayTheNamedAnimations) {
    FirstLevels levels;
    levels.firstLevelsDatas.resize(30, LevelOf(3, {{3, 1, 1}, {9}}));
    Open(2, &levels);
    for (auto& box : Boxes())
        for (auto& f : box->Imposters()) {
            // The figure's id is the index into `skinList`, so reordering that list changes which
            // skin each colour wears.
            EXPECT_EQ(f->skinName(), Imposter::skinList[static_cast<std::size_t>(f->id)]);
            ASSERT_TRUE(f->_animation);
            const SkeletonSkin* skin = f->_animation->skeleton().skin();
            ASSERT_NE(skin, nullptr);
            EXPECT_EQ(skin->tint, Imposter::SkinColor(f->id));
        }
    Imposter* top = BoxAt(0)->Top();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->id, 1);
    // Measures the drawing relative to its figure. -99 stands for "no drawing" and is far from
    // both heights compared below.
    auto drawingY = [](Imposter* f) {
        GameObject* drawing = f->_animation->figure();
        return drawing ? drawing->transform().localPosition.y : -99.0f;
    };
    EXPECT_EQ(top->animationName(), Imposter::kIdle);
    EXPECT_NEAR(drawingY(top), Imposter::kRest, 1e-4);

    Tap(0);
    EXPECT_EQ(top->animationName(), Imposter::kPick);
    world.RunFor(0.2, kFrame);
    EXPECT_NEAR(drawingY(top), Imposter::kLift, 1e-4) << "a lifted figure stands raised";

    Tap(2);  // onto the empty box
    Finish();
    EXPECT_EQ(top->animationName(), Imposter::kIdle) << "Fall on the way down, Idle once landed";
    EXPECT_NEAR(drawingY(top), Imposter::kRest, 1e-4);

    // Two lifts and a refused drop: "Fall" back into the slot.
    Imposter* nine = BoxAt(1)->Top();
    Tap(1);
    Tap(1);
    // Checked right after the tap, while the figure is still coming down; after a full `Finish`
    // the name would be back to Idle, as it was above.
    EXPECT_EQ(nine->animationName(), Imposter::kFall);
    world.RunFor(0.3, kFrame);
    EXPECT_NEAR(drawingY(nine), Imposter::kRest, 1e-4);
}

TEST_F(SortTest, TheTutorialLeadsTheHandAndIsWonWithOneBox) {
    Open(0);
    GameController* controller = GameController::Ins.get();
    const Vector3 from = controller->posList[0]->transform().position();
    const Vector3 to = controller->posList[1]->transform().position();
    EXPECT_EQ(controller->currentPos, from);

    Tap(0);  // three figures, nothing lifted: ignored
    EXPECT_FALSE(Rules()->isPeeking);
    // The tutorial accepts only the single figure in box 1 as the first lift, and that lift sends
    // the hand on to its second position.
    Tap(1);
    EXPECT_TRUE(Rules()->isPeeking);
    EXPECT_EQ(controller->currentPos, to);
    // The hand glides for a second, then stands at its target.
    Transform& hand = world.Find("TutorialHand")->transform();
    // The limit of 1.1 s leaves a little room beyond the one-second glide, so frame rounding
    // cannot fail the check.
    EXPECT_TRUE(world.RunUntil([&] { return Vector3::Distance(hand.position(), to) < 1e-4f; }, 1.1,
                               kFrame));

    // The fourth figure completes box 0. It is the only group on the board, so this one tap ends
    // the tutorial, wins the level and stores level 1.
    Tap(0);
    EXPECT_TRUE(BoxAt(0)->isDoneBox());
    EXPECT_FALSE(controller->isTutorialLevel);
    world.Step(kFrame);
    EXPECT_EQ(world.Find("TutorialHandRoot"), nullptr);
    EXPECT_EQ(GameManager::Instance()->currentLevel, 1);
    EXPECT_EQ(secure.GetInt(GameManager::kLevelKey), 1);
    EXPECT_EQ(SoundEvents::Count(kSounds.Resolve), 1);
    EXPECT_EQ(SoundEvents::Count(kSounds.Win), 1);
    ASSERT_TRUE(BoxAt(0)->ps);
    EXPECT_EQ(BoxAt(0)->ps->playCount(), 1);
    EXPECT_GT(BoxAt(0)->ps->particleCount(), 0);
    EXPECT_EQ(BoxAt(1)->ps->playCount(), 0) << "the emptied box is not done";
    world.RunFor(0.6, kFrame);
    EXPECT_EQ(Handheld::vibrationCount(), 1) << "0.5 s after the box was completed";
    // Together with the 0.6 s above this passes the two seconds after which the winning screen
    // appears.
    world.RunFor(1.5, kFrame);
    EXPECT_TRUE(GUIManager::Instance()->winningCanvasPanel->activeSelf()) << "new level 1";
    EXPECT_FALSE(RatingReviewManager::Instance()->ratingReviewPanel->activeSelf());
}

TEST_F(SortTest, TwoGroupsWinOnlyWithTheSecondAndTheScreenFollowsTwoSecondsLater) {
    FirstLevels levels;
    levels.firstLevelsDatas.resize(30, LevelOf(4, {{0, 0, 0, 1}, {1, 1, 1, 0}}));
    // The choice of panel follows the new level: reaching 5 or 15 shows the rating panel, reaching
    // 2 or 14 the winning canvas.
    const struct {
        int oldLevel;
        bool rating;
    } cases[] = {{4, true}, {13, false}, {14, true}, {1, false}};
    for (const auto& c : cases) {
        Open(c.oldLevel, &levels);
        // Box 0 gives its top 1 to box 2, box 1 its top 0 to box 3, and that 0 then goes onto box
        // 0, which becomes 0 0 0 0. Three 1s stay in box 1 and one lies in box 2.
        const std::pair<int, int> first[] = {{0, 2}, {1, 3}, {3, 0}};
        for (auto [from, to] : first) {
            Tap(from);
            Tap(to);
        }
        ASSERT_TRUE(BoxAt(0)->isDoneBox());
        EXPECT_EQ(GameManager::Instance()->currentLevel, c.oldLevel) << "one group is not a win";
        // Moves the three remaining 1s one by one, since a tap lifts a single figure; box 2 then
        // holds all four.
        for (int k = 0; k < 3; ++k) {
            Tap(1);
            Tap(2);
        }
        ASSERT_TRUE(BoxAt(2)->isDoneBox()) << c.oldLevel;
        EXPECT_EQ(GameManager::Instance()->currentLevel, c.oldLevel + 1);
        EXPECT_EQ(secure.GetInt(GameManager::kLevelKey), c.oldLevel + 1);
        // 1.9 s and then 0.2 s more bracket the two-second delay: before it no panel is shown and
        // the board is still spawned, after it exactly one panel is shown.
        world.RunFor(1.9, kFrame);
        EXPECT_FALSE(RatingReviewManager::Instance()->ratingReviewPanel->activeSelf());
        EXPECT_FALSE(GUIManager::Instance()->winningCanvasPanel->activeSelf());
        EXPECT_GT(ObjectPool::SpawnedCount(), 0);
        world.RunFor(0.2, kFrame);
        EXPECT_EQ(RatingReviewManager::Instance()->ratingReviewPanel->activeSelf(), c.rating);
        EXPECT_EQ(GUIManager::Instance()->winningCanvasPanel->activeSelf(), !c.rating);
        EXPECT_EQ(ObjectPool::SpawnedCount(), 0) << "the board went back to the pool";
    }
}

TEST_F(SortTest, MovesAndUndosRestoreTheBoardAndSpendRewinds) {
    FirstLevels levels;
    levels.firstLevelsDatas.resize(30, LevelOf(5, {{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}}));
    Open(3, &levels);
    const auto start = Colours();
    // Five moves: tops onto the empty boxes and onto matching tops.
    const std::pair<int, int> moves[] = {{0, 3}, {1, 4}, {2, 0}, {1, 3}, {2, 4}};
    for (auto [from, to] : moves) {
        Tap(from);
        Tap(to);
    }
    Finish();
    EXPECT_EQ(Rules()->movementSaveStack.size(), 5u);
    EXPECT_NE(Colours(), start);
    GUIManager* gui = GUIManager::Instance();
    // Undo runs from the last move back to the first, and each one costs a rewind: 5 at the start,
    // 0 after the fifth.
    for (int k = 1; k <= 5; ++k) {
        gui->Rewind();
        Finish();
        EXPECT_EQ(secure.GetInt(GameManager::kRewindKey), 5 - k);
    }
    EXPECT_EQ(Colours(), start);
    ExpectFiguresInTheirSlots();
    EXPECT_TRUE(gui->videoGO->activeSelf()) << "no rewind left";
    EXPECT_EQ(TextOf(world, "RewindText"), "0");

    // An undo while another box's figure is lifted drops that figure back first.
    Tap(0);
    Tap(3);
    Finish();
    // The loop above spent every rewind, and without one left `Rewind` would offer a video instead
    // of undoing.
    secure.SetInt(GameManager::kRewindKey, 2);
    Tap(1);
    ASSERT_TRUE(Rules()->isPeeking);
    gui->Rewind();
    Finish();
    EXPECT_FALSE(Rules()->isPeeking);
    // The lifted figure returned to box 1 and the saved move from box 0 to box 3 was undone as
    // well, both for one call.
    EXPECT_EQ(Colours(), start);
    EXPECT_FALSE(BoxAt(1)->effect->activeSelf());
    ExpectFiguresInTheirSlots();
}

TEST_F(SortTest, SeededRandomTapsKeepColoursCountsAndParents) {
    Open(50);
    std::map<int, int> colours;
    for (auto& b : Colours())
        for (int id : b) ++colours[id];
    // A fixed seed repeats the same taps on each run, so a failure can be reproduced.
    std::mt19937 rng(20261228);
    for (int tap = 0; tap < 300; ++tap) {
        Tap(static_cast<int>(rng() % Boxes().size()));
        // Most taps arrive while figures are still moving; every seventh lets them settle, so both
        // situations occur.
        if (tap % 7 == 0) Finish();
        // A win raises the level, and its board is later returned to the pool, so tapping stops
        // while the figures can still be counted.
        if (GameManager::Instance()->currentLevel != 50) break;
    }
    Finish();
    std::map<int, int> after;
    for (auto& b : Colours())
        for (int id : b) ++after[id];
    // Moves only carry figures between boxes, so the number of figures per colour must be the same
    // as at the start.
    EXPECT_EQ(after, colours);
    for (auto& b : Boxes()) EXPECT_LE(b->Count(), 4);
    ExpectFiguresInTheirSlots();
}

TEST_F(SortTest, TheExtraBoxOncePerLevelNeverOnTheTutorialAndAgainAfterAReplay) {
    Open(0);
    Rules()->AddOneBox();
    EXPECT_EQ(Boxes().size(), 2u);

    Open(50);
    Tap(0);  // a figure on its way when the box comes
    Tap(9);
    Rules()->AddOneBox();
    // The second call must be refused: 11 boxes become 12, not 13.
    Rules()->AddOneBox();
    EXPECT_EQ(Boxes().size(), 12u);
    EXPECT_EQ(BoxAt(11)->gameObject().name(), "Box11");
    // Deliberately without `Finish`: adding the box rearranges the board, and a figure caught in
    // flight must already stand in its slot.
    ExpectFiguresInTheirSlots();
    // Twelve boxes split evenly, so indices 0 to 5 share the upper row's height and 6 to 11 the
    // lower one's.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(
            BoxAt(i)->transform().position().y,
            (i < 6 ? Rules()->GraphicController->posRow1_2 : Rules()->GraphicController->posRow2_2)
                ->transform()
                .position()
                .y)
            << i;

    GUIManager::Instance()->Replay();
    // Replay reloads the scene by itself, so the test waits with `Settle`; calling `Open` would
    // load it once more and hide a replay that did nothing.
    Settle();
    EXPECT_EQ(Boxes().size(), 11u);
    Rules()->AddOneBox();
    EXPECT_EQ(Boxes().size(), 12u);
}

TEST_F(SortTest, ASixBoxRowWithTheExtraBoxBecomesThreeOverFourOnTheOneRowBackground) {
    Open(7);  // four colours in six boxes, one row
    ASSERT_EQ(Boxes().size(), 6u);
    GraphicController* graphics = Rules()->GraphicController.get();
    const Color oneRow = graphics->backgroundList[0];
    Rules()->AddOneBox();
    ASSERT_EQ(Boxes().size(), 7u);
    const float upper = graphics->posRow1_2->transform().position().y;
    const float lower = graphics->posRow2_2->transform().position().y;
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(BoxAt(i)->transform().position().y, i < 3 ? upper : lower) << i;
    // Columns 1..3 above and 4..7 below, of eight.
    EXPECT_LT(BoxAt(2)->transform().position().x, BoxAt(3)->transform().position().x);
    // The background is not chosen again when the extra box turns one row into two.
    EXPECT_EQ(graphics->background->color, oneRow);
    ExpectFiguresInTheirSlots();
}

TEST_F(SortTest, EachPauseWritesThePlayerRecord) {
    Open(3);
    GameManager::Instance()->dataCreatePlayer.numberAds = 4;
    // Opening the level and changing the record in memory write nothing; the key first appears
    // with the pause.
    EXPECT_FALSE(secure.HasKey(game_template::UtilityGame::DataCreatePlayerObscured));
    world.SetApplicationPaused(true);
    const std::string stored =
        secure.GetString(game_template::UtilityGame::DataCreatePlayerObscured);
    EXPECT_NE(stored.find("\"numberAds\":4"), std::string::npos) << stored;
    world.SetApplicationPaused(false);
    // The value differs from the saved 4, so a write on resume would change the stored text and be
    // noticed.
    GameManager::Instance()->dataCreatePlayer.numberAds = 5;
    world.Step(kFrame);
    EXPECT_EQ(secure.GetString(game_template::UtilityGame::DataCreatePlayerObscured), stored)
        << "resuming writes nothing";
}

TEST_F(SortTest, RewardsAreGivenWhenEarnedAndFindTheirControllersThen) {
    Open(3);
    ASSERT_TRUE(services::AdManager::Instance);
    secure.SetInt(GameManager::kRewindKey, 0);
    GUIManager* gui = GUIManager::Instance();
    gui->Rewind();  // no rewind left: the offer shows and a video is asked for
    EXPECT_TRUE(gui->videoGO->activeSelf());
    ASSERT_TRUE(services::AdManager::Instance->RewardAction);
    EXPECT_EQ(secure.GetInt(GameManager::kRewindKey), 0) << "withheld until earned";
    // The test runs the callback itself, standing in for a video watched to its end. It refills
    // the rewinds to 5 and hides the offer.
    services::AdManager::Instance->RewardAction();
    EXPECT_EQ(secure.GetInt(GameManager::kRewindKey), 5);
    EXPECT_FALSE(gui->videoGO->activeSelf());

    gui->WatchVideo3();
    ASSERT_TRUE(services::AdManager::Instance->RewardAction);
    // Kept in a local so that it can be run a second time below, after the scene it was made for
    // has gone.
    auto reward = services::AdManager::Instance->RewardAction;
    reward();
    EXPECT_EQ(Boxes().size(), 5u);

    // A reward that arrives after its scene went does nothing.
    gui->WatchVideo2();
    auto late = services::AdManager::Instance->RewardAction;
    world.LoadSceneNow(kMenu2Scene);
    // Set to 1 so that a late refill to 5 would be visible; both old callbacks must find no
    // controller and leave it alone.
    secure.SetInt(GameManager::kRewindKey, 1);
    late();
    reward();
    EXPECT_EQ(secure.GetInt(GameManager::kRewindKey), 1);
}

TEST_F(SortTest, TheTutorialRefusesTheExtraBoxVideo) {
    Open(0);
    ASSERT_TRUE(services::AdManager::Instance);
    SoundEvents::Clear();
    GUIManager::Instance()->WatchVideo3();
    EXPECT_EQ(SoundEvents::Count(kSounds.Click), 1);
    // The button still clicks, but no reward is registered, so no video could earn a box that the
    // tutorial would refuse.
    EXPECT_FALSE(services::AdManager::Instance->RewardAction);
}

TEST_F(SortTest, SoundOffSilencesTheEventsAndTheSources) {
    Open(3);
    GUIManager* gui = GUIManager::Instance();
    gui->TurnOnOffSound();
    EXPECT_FALSE(gui->isSoundTurnOn);
    // The default of true matters: the check passes only if false was really written to the store.
    EXPECT_FALSE(secure.GetBool(GameManager::kSoundKey, true));
    for (auto& source : gui->allSound) EXPECT_EQ(source->volume, 0);
    SoundEvents::Clear();
    // A lift, a refused drop, a wrong pick and a menu click would each be heard with sound on, so
    // an empty record covers several paths.
    Tap(0);
    Tap(0);
    Tap(3);  // empty: wrong pick
    gui->ActivatingMenu();
    EXPECT_EQ(SoundEvents::Records().size(), 0u) << "no event plays with sound off";
    gui->TurnOnOffSound();
    EXPECT_TRUE(gui->isSoundTurnOn);
    EXPECT_EQ(gui->soundImg->sprite, gui->soundImgSprite[1]);
    for (auto& source : gui->allSound) EXPECT_EQ(source->volume, 1);
    EXPECT_EQ(SoundEvents::Count(kSounds.Click), 0) << "the switch's own click came while off";
    gui->ActivatingMenu();
    EXPECT_EQ(SoundEvents::Count(kSounds.Click), 1);
}

TEST_F(SortTest, HomeGoesThroughTheLoaderAndRemovesTheAdManager) {
    Open(3);
    // Held as a `Ref` so that the test can see whether the object was destroyed without touching
    // it.
    Ref<GameObject> ads = &services::AdManager::Instance->gameObject();
    // Without a loader: a log line and nothing torn down.
    Ref<GameObject> loader = &Scene_Loader::Instance()->gameObject();
    // Removed at once, so the home button's own lookup finds no loader and must stop before it
    // takes the ad manager down.
    DestroyImmediate(loader.get());
    GUIManager::Instance()->OnHomeButtonClicked();
    world.Step(kFrame);
    EXPECT_TRUE(ads);
    EXPECT_EQ(log.Count(LogLevel::Error, Scene_Loader::kNotFound), 1);

    // Reopening builds a new loader, and the reference is taken again because the scene was
    // replaced.
    Open(3);
    ads = &services::AdManager::Instance->gameObject();
    GUIManager::Instance()->OnHomeButtonClicked();
    // The change takes several frames: the menu is loaded first and the puzzle is unloaded after
    // it, so one step would be too few.
    world.RunFrames(10, kFrame);
    EXPECT_FALSE(ads);
    EXPECT_NE(world.GetSceneByName(kMenu2Scene), nullptr);
    EXPECT_EQ(world.GetSceneByName(kSortScene), nullptr);
}

}  // namespace
