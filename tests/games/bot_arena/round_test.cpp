/*
 * Runs the arena's rounds and checks their timing, drops, kills, pay and the choice of the next
 * game. Some tests set the manager's counters by hand and call one method, which isolates a rule
 * such as the gold formula; others step a whole round from the countdown to the payment. Pay goes
 * to both the wallet and the Gold key, so the two are checked together. The layout tests load no
 * scene and examine the stage data alone.
 */
#include <set>

#include "round_fixture.h"

namespace arenatest {
namespace {

class ArenaRound : public RoundTest {};

// A player placed `place`th of `max` with its kills and best streak earns max + kills + streak -
// place + 5; `countPlayers` still counts the player at that moment.
struct GoldCase {
    int max, kills, streak, place, gold;
};

class Gold : public RoundTest, public ::testing::WithParamInterface<GoldCase> {};

// No frame is stepped here, so the counters stay exactly as they are set until SetPlayerPlace
// reads them.
TEST_P(Gold, ThePlacesKillsAndStreakMakeTheGold) {
    StartStage(2);
    GameObject* fighter = world.CreateObject("Fighter");
    auto* c = fighter->AddComponent<arena::Controll>();
    c->killCount = GetParam().kills;
    c->killCountRowMax = GetParam().streak;
    Manager().countPlayersMax = GetParam().max;
    // The place is not passed in: the number of fighters still counted is the place, so 4 left
    // means fourth.
    Manager().countPlayers = GetParam().place;
    Manager().SetPlayerPlace(*fighter, true);
    EXPECT_EQ(Manager().goldEarn, 0) << "a bot's place pays nothing";
    Manager().SetPlayerPlace(*fighter, false);
    EXPECT_EQ(Manager().goldEarn, GetParam().gold);
    EXPECT_EQ(Manager().killCount, GetParam().kills);
}

// Worked out: 10 + 2 + 2 - 4 + 5 = 15, then 10 + 0 + 0 - 10 + 5 = 5, and 10 + 9 + 4 - 1 + 5 = 27.
INSTANTIATE_TEST_SUITE_P(Table, Gold,
                         ::testing::Values(GoldCase{10, 2, 2, 4, 15}, GoldCase{10, 0, 0, 10, 5},
                                           GoldCase{10, 9, 4, 1, 27}));

// The level before and after a finished round, and how far CurrentStage moves with it.
struct LevelCase {
    int level, next, stageDelta;
};

class Levels : public RoundTest, public ::testing::WithParamInterface<LevelCase> {};

// A level ending in 9 goes up by two, so 9 leads to 11 and 19 to 21, and the stage goes up by one.
// Other levels, such as 45, go up by one and leave the stage alone.
TEST_P(Levels, TheNinthLevelOfAGroupSkipsTheRoundNumberAndRaisesTheStage) {
    PlayerPrefs::SetInt("Level", GetParam().level);
    // Stage 3 leaves room for a raise to 4, the last stage.
    PlayerPrefs::SetInt("CurrentStage", 3);
    StartStage(2);
    world.Step(dt);
    Manager().goldEarn = 6;
    Manager().FinishGameOnce();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), GetParam().next);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentStage"), 3 + GetParam().stageDelta);
    // Paid once: the wallet and the arena's gold grow by the same amount.
    EXPECT_EQ(core::Wallet::GetValue(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 6);
    // The second call must find the round already finished, or both the pay and the level would
    // move again.
    Manager().FinishGameOnce();
    EXPECT_EQ(core::Wallet::GetValue(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Table, Levels,
                         ::testing::Values(LevelCase{1, 2, 0}, LevelCase{8, 9, 0},
                                           LevelCase{9, 11, 1}, LevelCase{19, 21, 1},
                                           LevelCase{45, 46, 0}));

// The stored NotReward count before the round, with the offer's label and the multiple of the
// round's gold that the player ends up with.
struct ClaimCase {
    int notRewardBefore;
    const char* label;
    int factor;
};

class Claims : public RoundTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(Claims, AClaimAfterThePaymentPaysTheRestOnceByItsLabel) {
    // Stored before the stage is loaded, because the claim button's label is already checked after
    // the first frame.
    PlayerPrefs::SetInt("NotReward", GetParam().notRewardBefore);
    StartStage(2);
    world.Step(dt);
    EXPECT_EQ(world.Find("text_claim")->GetComponent<Text>()->text, GetParam().label);
    Manager().goldEarn = 10;
    Manager().FinishGameOnce();
    ASSERT_EQ(core::Wallet::GetValue(), 10);
    ASSERT_TRUE(world.Find("b_claim"));
    // FinishGameOnce has already paid the single amount, so the claim adds what is missing: at x5
    // that is 40 on top of 10, for a total of 50.
    Manager().ReceiveClaim();
    EXPECT_FALSE(world.Find("b_claim")) << "no second ad to watch for nothing";
    const int total = 10 * GetParam().factor;
    EXPECT_EQ(core::Wallet::GetValue(), total);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), total);
    Manager().ReceiveClaim();
    EXPECT_EQ(core::Wallet::GetValue(), total) << "a second claim changes nothing";
    // The round's money counter is read after one more frame, by which time it must match the full
    // total.
    world.Step(dt);
    EXPECT_EQ(round.money->MoneyInThisRound, total);
}

INSTANTIATE_TEST_SUITE_P(Table, Claims,
                         ::testing::Values(ClaimCase{0, "AD x3", 3}, ClaimCase{2, "AD x5", 5},
                                           ClaimCase{3, "AD x7", 7}));

TEST_F(ArenaRound, CountdownStartAndBonusDropsFollowTheClock) {
    StartStage(4);
    // Boxes stay in the world for many frames. Inserting an id succeeds only the first time, so a
    // box is counted in the frame where it first appears.
    std::set<std::uint64_t> seen;
    std::vector<std::pair<double, int>> drops;  // game time, boxes made in that frame
    bool countdownAt35 = false;
    while (world.time().time < 18.5) {
        world.Step(dt);
        int made = 0;
        for (auto* box : world.FindObjectsOfType<arena::BoxAir>()) {
            if (seen.insert(box->GetInstanceID()).second) ++made;
        }
        if (made) drops.push_back({world.time().time, made});
        // Caught in the first frame where the countdown object exists, which dates it to within
        // 0.02 s.
        if (!countdownAt35 && world.Find("gameStarting")) {
            countdownAt35 = true;
            EXPECT_NEAR(world.time().time, 3.5, 0.02);
            EXPECT_EQ(AudioRecord::Count(AudioActionKind::Play, "arena/timer"), 1);
        }
        // Stops a little over one frame before 7 s, so rounding cannot put the real start inside
        // the checked span.
        if (world.time().time < 6.98) {
            EXPECT_FALSE(Manager().gameStarted);
        }
    }
    EXPECT_TRUE(Manager().gameStarted);
    EXPECT_EQ(Manager().countPlayersMax, 4);
    const double expected[] = {7, 9, 10, 12, 15};
    // Guards the indexing below, which reads five entries.
    ASSERT_GE(drops.size(), 5u);
    // The lateness adds up, so the tolerance grows by a frame per drop: one frame for the first
    // and five, about 0.083 s, for the fifth.
    for (std::size_t i = 0; i < 5; ++i) {
        // Each drop waits for the first frame past its moment and counts the next from there.
        EXPECT_NEAR(drops[i].first, expected[i], static_cast<double>(i + 1) * dt + 1e-6) << i;
        EXPECT_EQ(drops[i].second, i == 0 ? 2 : 1) << "a weapon drop brings a bonus with it";
    }
}

// A rectangle over x and z: its lowest and highest corner.
struct Box {
    // The y of these vectors holds world z.
    Vector2 low, high;
    // The margin is the gap that must stay free between the two boxes. The comparisons are strict,
    // so a gap of exactly the margin is no overlap: a point at x = 2 clears a wall starting at 2.5
    // with a margin of 0.5.
    bool Overlaps(const Box& o, float margin) const {
        return low.x < o.high.x + margin && o.low.x < high.x + margin &&
               low.y < o.high.y + margin && o.low.y < high.y + margin;
    }
};

// Centre (4, 0, 2) with size (2, 6) gives the corners (3, -1) and (5, 5). An empty size gives a
// single point, which is how spawns and way points are passed.
Box Around(Vector3 centre, Vector2 size) {
    return {{centre.x - size.x / 2, centre.z - size.y / 2},
            {centre.x + size.x / 2, centre.z + size.y / 2}};
}

class Layouts : public ::testing::TestWithParam<int> {};

// A pickup, a spawn point or a way point inside a wall is out of every fighter's reach: each
// stays on the floor and half a fighter clear of every wall.
TEST_P(Layouts, DropsSpawnsAndWayPointsAreClearOfTheWalls) {
    const bot_arena::StageLayout l = bot_arena::Stage(GetParam());
    // The floor is centred on the world's origin.
    const Box floor = Around({}, l.floor);
    // Without zones the zone checks would pass with nothing to look at, and a round on that layout
    // would drop nothing.
    ASSERT_FALSE(l.dropZones.empty());
    std::vector<Box> places;
    for (const auto& zone : l.dropZones) places.push_back(Around(zone.centre, zone.size));
    for (const auto& points : {l.spawns, l.pivots})
        for (Vector3 p : points) places.push_back(Around(p, {}));
    for (const Box& place : places) {
        // The floor is taken half a unit smaller on its four sides, the same clearance as for the
        // walls.
        EXPECT_TRUE(place.low.x >= floor.low.x + 0.5f && place.high.x <= floor.high.x - 0.5f &&
                    place.low.y >= floor.low.y + 0.5f && place.high.y <= floor.high.y - 0.5f)
            << "off the floor at " << place.low.x << ", " << place.low.y;
        for (const auto& wall : l.walls)
            EXPECT_FALSE(place.Overlaps(Around(wall.centre, wall.size), 0.5f))
                << "in the wall at " << wall.centre.x << ", " << wall.centre.z << ": "
                << place.low.x << ", " << place.low.y << " to " << place.high.x << ", "
                << place.high.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, Layouts, ::testing::Values(1, 2, 3, 4));

TEST_F(ArenaRound, WithoutADropZoneNothingFalls) {
    // StartStage would put the full layout back, so the scene is loaded directly once the zones
    // are cleared.
    options.layout = bot_arena::Stage(1);
    options.layout.dropZones.clear();
    ASSERT_TRUE(world.LoadSceneNow(bot_arena::kStageScenes[0]));
    // Runs beyond the moments at 7, 9 and 10 s when a stage with zones makes boxes.
    RunTo(12);
    EXPECT_TRUE(world.FindObjectsOfType<arena::BoxAir>().empty());
}

// WeaponStart goes from 1, bought, to 2, once the weapon has been dropped during the countdown,
// and to 0 after the round has started.
TEST_F(ArenaRound, TheWeaponBoostDropsTheFirstWeaponOntoThePlayer) {
    PlayerPrefs::SetInt("WeaponStart", 1);
    StartStage(4);
    // Just past 3.5 s, when the countdown appears and the early weapon falls.
    RunTo(3.6);
    auto boxes = world.FindObjectsOfType<arena::BoxAir>();
    ASSERT_EQ(boxes.size(), 1u) << "no bonus box comes with it";
    const Vector3 p = Manager().PlayerCharacter->transform().position();
    EXPECT_NEAR(boxes[0]->x, p.x, 1e-3f);
    EXPECT_NEAR(boxes[0]->z, p.z, 1e-3f);
    EXPECT_LT(boxes[0]->item, 4);
    EXPECT_EQ(Player().bonusKillerTime, 7);
    EXPECT_EQ(PlayerPrefs::GetInt("WeaponStart"), 2);
    RunTo(7.1);
    EXPECT_EQ(PlayerPrefs::GetInt("WeaponStart"), 0);
    // An ordinary round makes two boxes at 7 s; here the early one is still the only one.
    EXPECT_EQ(world.FindObjectsOfType<arena::BoxAir>().size(), 1u) << "no weapon at the start";
}

TEST_F(ArenaRound, NoBotIsMadeOnceTheRoundHasStarted) {
    StartStage(4);
    RunTo(7.1);
    ASSERT_TRUE(Manager().gameStarted);
    const std::size_t fighters = world.FindObjectsOfType<arena::Controll>().size();
    // A free spawn point is added so that CreatePlayer has a place for a bot, and the started
    // round is what holds it back.
    GameObject* late = world.CreateObject("LatePoint");
    late->SetTag("Respawn");
    Manager().CreatePlayer();
    world.Step(dt);
    EXPECT_EQ(world.FindObjectsOfType<arena::Controll>().size(), fighters);
}

// The player takes the knife and takes out the three bots: the sole survivor of four with three
// kills in one streak earns 4 + 3 + 3 - 1 + 5.
TEST_F(ArenaRound, ThePlayerWinsAStageAndIsPaidOnce) {
    // Level 9 is the last of its group, so this win must also open stage 2.
    PlayerPrefs::SetInt("Level", 9);
    PlayerPrefs::SetInt("CurrentStage", 1);
    core::Wallet::LoadValue(100);
    StartStage(4);
    RunTo(7.1);
    ASSERT_EQ(Bots().size(), 3u);
    arena::Controll& player = Player();
    // Item 0 is the knife. It is made where the player stands, and the next 0.2 s let it be picked
    // up.
    Drop(0, player.transform().position());
    RunTo(7.3);
    // The tag marks a fighter that holds a weapon, whichever side it is on.
    ASSERT_TRUE(player.CompareTag("Enemy"));
    for (arena::Controll* bot : Bots()) {
        // The Ref turns false when the bot is destroyed, so the loop stops before the plain
        // pointer is used again.
        Ref<arena::Controll> victim = bot;
        for (int i = 0; i < 30 && victim; ++i) {
            // The bot is put back beside the player before each step, because it may move by
            // itself during the frame.
            bot->transform().SetPosition(player.transform().position() + Vector3{0.9f, 0, 0});
            world.Step(dt);
        }
        EXPECT_FALSE(victim) << "killed on touch";
    }
    EXPECT_EQ(player.killCount, 3);
    EXPECT_EQ(player.killCountRowMax, 3);
    // The result follows the last kill after a delay, so the round gets time to finish.
    RunTo(world.time().time + 1.6);
    ASSERT_TRUE(Manager().gameFinished);
    EXPECT_FALSE(Manager().playerDead);
    EXPECT_EQ(Manager().goldEarn, 14);
    EXPECT_EQ(core::Wallet::GetValue(), 114);
    // The menu was not opened, so its default of 300 was not written and Gold holds the pay alone.
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 14);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 11);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentStage"), 2);
    EXPECT_EQ(world.Find("t_goldEarned")->GetComponent<Text>()->text, "14");
    EXPECT_EQ(world.Find("GameFinished")->transform().localPosition.y, 0);
    EXPECT_GE(AudioRecord::Count(AudioActionKind::Play, "arena/victory"), 1);
    RunTo(world.time().time + 1);
    EXPECT_EQ(core::Wallet::GetValue(), 114) << "the popup pays nothing more";
}

// The roles are turned round: an armed bot is brought to the player, who dies with four fighters
// still counted and so takes place 4.
TEST_F(ArenaRound, ThePlayerKilledFirstIsPlacedLastAndTheRoundEnds) {
    PlayerPrefs::SetInt("Level", 3);
    core::Wallet::LoadValue(100);
    StartStage(4);
    RunTo(7.1);
    arena::Controll* killer = Bots().front();
    Drop(0, killer->transform().position());
    RunTo(7.3);
    ASSERT_TRUE(killer->CompareTag("Enemy"));
    // Watches the player's life; the loop reads PlayerCharacter only while this still holds.
    Ref<arena::Controll> player = &Player();
    for (int i = 0; i < 30 && player; ++i) {
        killer->transform().SetPosition(Manager().PlayerCharacter->transform().position() +
                                        Vector3{0.9f, 0, 0});
        world.Step(dt);
    }
    ASSERT_FALSE(player);
    RunTo(world.time().time + 1.7);
    EXPECT_TRUE(Manager().playerDead);
    EXPECT_TRUE(world.Find("LostScreen"));
    EXPECT_EQ(Manager().goldEarn, 5) << "4 + 0 + 0 - 4 + 5";
    EXPECT_EQ(core::Wallet::GetValue(), 105);
    // A lost round also raises the level, here from 3 to 4.
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
    EXPECT_EQ(world.Find("t_endStatus")->GetComponent<Text>()->text, "YOU DEAD");
}

TEST_F(ArenaRound, TheTutorialGoesFromAPressToTheKillAndBackToTheMenu) {
    PlayerPrefs::SetInt("Level", 1);
    ASSERT_TRUE(world.LoadSceneNow(bot_arena::kTutorialScene));
    world.Step(dt);
    auto* manager = world.FindObjectOfType<arena::GameManager>();
    // The tutorial counts as started after its first frame, without the countdown of a stage.
    ASSERT_TRUE(manager && manager->tutorial && manager->gameStarted);
    EXPECT_EQ(world.Find("t_countPlayers")->GetComponent<Text>()->text, "2/2");
    EXPECT_FALSE(world.Find("Box_air"));
    // The first press takes the movement hint away and brings the box, which was absent until now.
    Input::ReportMouseButton(0, true, {960, 300});  // held until the knife is in hand
    world.Step(dt);
    EXPECT_FALSE(world.Find("tutorialMove"));
    ASSERT_TRUE(world.Find("Box_air"));
    RunTo(5);
    auto* player = manager->PlayerCharacter->GetComponent<arena::Controll>();
    EXPECT_TRUE(player->CompareTag("Enemy")) << "the knife landed on the player";
    EXPECT_EQ(manager->tutorStage, 3);
    // Here "Enemy" is the name of the opponent's object; above it was the tag of the armed player.
    GameObject* enemy = world.Find("Enemy");
    ASSERT_TRUE(enemy);
    // The kill is recognised by the step to stage 5, and the limit of 30 frames ends the loop if
    // it does not come.
    for (int i = 0; i < 30 && manager->tutorStage != 5; ++i) {
        enemy->transform().SetPosition(player->transform().position() + Vector3{0.9f, 0, 0});
        world.Step(dt);
    }
    ASSERT_EQ(manager->tutorStage, 5);
    EXPECT_EQ(world.Find("t_countPlayers")->GetComponent<Text>()->text, "1/2");
    Input::ReportMouseButton(0, false, {960, 300});
    // The return to the menu is timed from the kill. The wait gives up after 3 s, so a missing
    // return fails the test instead of hanging it.
    const double killedAt = world.time().time;
    while (!InMenu() && world.time().time < killedAt + 3) world.Step(dt);
    ASSERT_TRUE(InMenu());
    EXPECT_NEAR(world.time().time - killedAt, 2.5, 0.05);
    EXPECT_EQ(core::Wallet::GetValue(), 0) << "no gold in the tutorial";
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
}

// Stage by the count of games started before: the tutorial first, then the four stages in
// order, then a random one.
TEST_F(ArenaRound, TheNextGameIsTheTutorialThenTheStagesInOrderThenRandom) {
    StartStage(2);
    const struct {
        int before;
        int stage;
    } rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (const auto& row : rows) {
        PlayerPrefs::SetInt("StartGameCount", row.before);
        // No frame is stepped between these calls, so the requested scene does not replace the
        // stage and the manager stays usable for the next row.
        Manager().ButtonNoThx();
        EXPECT_EQ(PlayerPrefs::GetInt("StartGameCount"), row.before + 1);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentStage"), row.stage) << row.before;
    }
    // Past the fourth stage the choice is random, so only its range can be checked.
    for (int before : {5, 9}) {
        PlayerPrefs::SetInt("StartGameCount", before);
        Manager().ButtonNoThx();
        const int stage = PlayerPrefs::GetInt("CurrentStage");
        EXPECT_TRUE(stage >= 1 && stage <= 4) << stage;
    }
    // The loading cover has been brought into view at x = 0.
    EXPECT_EQ(world.Find("Loading")->transform().localPosition.x, 0);
}

// "Play again" leads on from any game: a round has no boost offer to show.
TEST_F(ArenaRound, PlayAgainStartsTheNextGameAfterTheThirdToo) {
    StartStage(2);
    // The 3 is the count at which the menu's play button would stop at the boost window; here the
    // count must move on to 4.
    for (int before : {1, 3, 7}) {
        PlayerPrefs::SetInt("StartGameCount", before);
        Manager().ButtonNewGame();
        EXPECT_EQ(PlayerPrefs::GetInt("StartGameCount"), before + 1) << before;
    }
}

}  // namespace
}  // namespace arenatest
