/*
 * Checks the fighters of a running round: how they move and turn, what pickups and contacts do to
 * them, and how boxes, bars, camera, minimap and name labels follow. Each test begins in stage 2
 * at 7.05 seconds, once the round has started. Rules of a single call are tested by calling
 * MovePlayer or CollisionDo directly with timers set by hand. Effects that build up over time are
 * tested by stepping the world and reading the scene, with a Ref on whatever may be destroyed on
 * the way.
 */
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "games/bot_arena/drops/refresh_killer.h"
#include "games/bot_arena/drops/refresh_slash.h"
#include "games/bot_arena/drops/respawn.h"
#include "games/bot_arena/effects/text_info.h"
#include "games/bot_arena/view/camera_movement.h"
#include "games/bot_arena/view/mini_map_pic.h"
#include "games/bot_arena/view/name_move_to_hero.h"
#include "round_fixture.h"

namespace arenatest {
namespace {

class Fighter : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        StartStage(2);
        RunTo(7.05);
        // A fatal failure in SetUp skips the test body, so no test runs on a round that has not
        // started.
        ASSERT_TRUE(Manager().gameStarted);
    }
    arena::Controll& Bot() { return *Bots().front(); }
};

struct MoveCase {
    Vector2 in, out;
};

class Moves : public Fighter, public ::testing::WithParamInterface<MoveCase> {};

// The larger part sets the scale: {-3, 6} is divided by 6 and gives {-0.5, 1}. Input with both
// parts below one, such as {0.02, 0.01}, is passed on and not stretched to full speed.
TEST_P(Moves, TheDirectionIsKeptWithNeitherPartAboveOne) {
    arena::Controll& f = Player();
    f.speedBonus = 1;
    f.MovePlayer(GetParam().in);
    // The velocity of a full push without a bonus. Dividing by it leaves only the direction, with
    // the input's y read as z.
    const float k = f.speed * 0.02f * 10;
    const Vector3 v = f.GetComponent<Rigidbody>()->velocity;
    EXPECT_NEAR(v.x / k, GetParam().out.x, 1e-5f);
    EXPECT_NEAR(v.z / k, GetParam().out.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, Moves,
                         ::testing::Values(MoveCase{{2, 1}, {1, 0.5f}},
                                           MoveCase{{-3, 6}, {-0.5f, 1}},
                                           MoveCase{{0, 300}, {0, 1}},
                                           MoveCase{{0.02f, 0.01f}, {0.02f, 0.01f}}));

TEST_F(Fighter, TurningTakesAShareOfTheShortWayRound) {
    arena::Controll& f = Player();
    f.transform().SetEulerAngles({0, 350, 0});
    const float a = std::sin(10 * Mathf::Deg2Rad), b = std::cos(10 * Mathf::Deg2Rad);
    f.MovePlayer({a, b});
    // From 350 to 10 the short way is 20 degrees up, and one call takes a fifth of it, 4 degrees.
    // The long way would have lowered the angle. Repeat brings a negative reading such as -6 into
    // the same range.
    EXPECT_NEAR(Mathf::Repeat(f.transform().eulerAngles().y, 360), 354, 1e-3f);
}

// One row per pickup: the fighter's tag, the time it runs, the sound, the banner text.
struct PickupCase {
    int item;
    const char* tag;
    const char* clip;
    const char* text;
};

class Pickups : public Fighter, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(Pickups, EachPickupHasItsEffectSoundAndMessage) {
    arena::Controll& f = Player();
    GameObject* item = Drop(GetParam().item, f.transform().position());
    Ref<GameObject> ref = item;
    // Two frames leave time for the contact to be noticed and for the taken item to go.
    world.Step(dt);
    world.Step(dt);
    EXPECT_FALSE(ref) << "taken and gone";
    EXPECT_EQ(f.gameObject().tag(), GetParam().tag);
    // At least one and not exactly one, since other fighters in the round may play the same sound.
    EXPECT_GE(AudioRecord::Count(AudioActionKind::Play, GetParam().clip), 1);
    EXPECT_EQ(world.Find("t_itemUp")->GetComponent<Text>()->text, GetParam().text);
    EXPECT_TRUE(world.Find("itemUp")->GetComponent<arena::Other::textInfo>());
    // Only effects peculiar to one item are checked here. Item 3 has none listed and rests on the
    // tag, sound and text above.
    switch (GetParam().item) {
        case 0:
            EXPECT_EQ(f.iAttackMax, 8);
            break;
        case 1:
            ASSERT_TRUE(f.weaponSkin);
            EXPECT_NEAR(f.weaponSkin->transform().localScale.x, 0.008f, 1e-6f);
            break;
        case 2:
            ASSERT_TRUE(f.weaponSkin);
            EXPECT_NEAR(f.weaponSkin->transform().localScale.x, 0.005f, 1e-6f);
            break;
        case 4:
            EXPECT_EQ(f.speedBonus, 1.5f);
            break;
        case 5:
            EXPECT_EQ(world.FindObjectOfType<arena::Other::CameraMovement>()->view, 18);
            break;
        case 6:
            EXPECT_TRUE(f.Shield);
            break;
        case 7:
            ASSERT_TRUE(f.jetpackDressed);
            EXPECT_TRUE(f.jetpackDressed->GetComponent<ShapeRenderer>()) << "worn where it shows";
            EXPECT_EQ(f.slashBonus, 2);
            break;
        default:
            break;
    }
}

// Items 0 to 3 are weapons and turn the fighter into an "Enemy", all with the same message. Items
// 4 to 7 leave it a "Player".
INSTANTIATE_TEST_SUITE_P(
    Table, Pickups,
    ::testing::Values(PickupCase{0, "Enemy", "arena/sword", "NOW YOU IMPOSTOR"},
                      PickupCase{1, "Enemy", "arena/reload", "NOW YOU IMPOSTOR"},
                      PickupCase{2, "Enemy", "arena/flame", "NOW YOU IMPOSTOR"},
                      PickupCase{3, "Enemy", "arena/chainsaw", "NOW YOU IMPOSTOR"},
                      PickupCase{4, "Player", "arena/speed_up", "SPEED UP"},
                      PickupCase{5, "Player", "arena/bonus", "INCREASED OVERVIEW"},
                      PickupCase{6, "Player", "arena/shield", "INVULNERABILITY"},
                      PickupCase{7, "Player", "arena/bonus", "DASH INCREASED"}));

TEST_F(Fighter, APickupGoesToTheFirstFighterOnly) {
    arena::Controll& a = Player();
    arena::Controll& b = Bot();
    Ref<GameObject> first = &a.gameObject();
    Ref<GameObject> second = &b.gameObject();
    b.transform().SetPosition(a.transform().position() + Vector3{0.9f, 0, 0});
    // Halfway between the two, who stand 0.9 apart, so both are equally near when the step looks
    // for contacts.
    Drop(0, a.transform().position() + Vector3{0.45f, 0, 0});
    world.Step(dt);
    world.Step(dt);
    // The one armed may already have taken the other out; it never arms both.
    const int armed = (first->CompareTag("Enemy") ? 1 : 0) + (second->CompareTag("Enemy") ? 1 : 0);
    EXPECT_EQ(armed, 1);
}

TEST_F(Fighter, ShieldedFightersSurviveAndOnlyTheUnarmedDashPushes) {
    arena::Controll& player = Player();
    arena::Controll& bot = Bot();
    // A shield saves an unarmed fighter from an armed one.
    bot.Shield = true;
    player.Arm();
    player.CollisionDo(bot.gameObject());
    EXPECT_FALSE(bot.dead());
    // An armed fighter is not pushed, an unarmed dashing one pushes once per 2 s at most.
    bot.Shield = false;
    // Disarms the player by hand: both the timer and the tag have to go back, and a positive
    // am_temp then makes it count as dashing.
    player.iAttack = -1;
    player.gameObject().SetTag("Player");
    player.am_temp = 0.1f;
    bot.stunTimer = -1;
    // Cleared so that the speed measured below comes from the push alone.
    bot.GetComponent<Rigidbody>()->velocity = {};
    player.CollisionDo(bot.gameObject());
    EXPECT_EQ(bot.stunTimer, 1.5f);
    EXPECT_NEAR(bot.GetComponent<Rigidbody>()->velocity.magnitude(), 5, 1e-3f) << "mass 1";
    // A push sets the timer to 1.5 and it counts down past zero, so -0.4 means 1.9 seconds have
    // gone, just under the 2 needed. The -1 used above stands for 2.5 seconds.
    bot.stunTimer = -0.4f;
    player.CollisionDo(bot.gameObject());
    EXPECT_EQ(bot.stunTimer, -0.4f) << "stunned too lately";
    // A "Player" without a fighter is neither pushed nor killed.
    GameObject* dummy = world.CreateObject("Dummy");
    dummy->SetTag("Player");
    player.Arm();
    player.CollisionDo(*dummy);
    EXPECT_EQ(player.killCount, 0);
}

TEST_F(Fighter, TheEndOfAnArmedTimeDropsOneNewWeapon) {
    arena::Controll& player = Player();
    player.Arm();
    // One frame with the weapon in hand comes before the count, so that only boxes dropped at the
    // end of the armed time make the difference.
    world.Step(dt);
    const std::size_t before = world.FindObjectsOfType<arena::BoxAir>().size();
    player.iAttack = 0.01f;
    world.Step(dt);
    world.Step(dt);
    EXPECT_TRUE(player.CompareTag("Player"));
    EXPECT_EQ(world.FindObjectsOfType<arena::BoxAir>().size(), before + 2)
        << "a weapon and its bonus";
}

TEST_F(Fighter, ABoxLandsAfterFourSecondsOverItsShadowAndOpensIntoTheNamedPickup) {
    GameObject* box = world.Instantiate(Manager().BoxAir, {3, 0, 2}, Quaternion());
    Ref<arena::BoxAir> air = box->GetComponent<arena::BoxAir>();
    air->SetItem(4);
    // Fetched now because the box's component is gone after the landing, and the shadow could no
    // longer be reached through it.
    Ref<GameObject> shadow = air->shadow;
    const double made = world.time().time;
    while (air && world.time().time < made + 5) world.Step(dt);
    Ref<GameObject> pickup;
    // Other items may lie about in the round, so the new one is known by its place and not by its
    // tag alone.
    for (GameObject* item : world.FindGameObjectsWithTag("Item")) {
        const Vector3 at = item->transform().position();
        if (std::fabs(at.x - 3) < 1e-3f && std::fabs(at.z - 2) < 1e-3f) pickup = item;
    }
    EXPECT_NEAR(world.time().time - made, 4, 0.05);
    ASSERT_TRUE(pickup);
    EXPECT_EQ(pickup->name(), "Speed");
    EXPECT_NEAR(pickup->transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(pickup->transform().position().z, 2, 1e-4f);
    Ref<GameObject> boxRef = box;
    EXPECT_FALSE(air) << "the box's part ends at the landing";
    EXPECT_FALSE(shadow);
    // The empty box stays for 3 seconds after the landing: it is still there at 2.9 and gone by
    // 3.1.
    RunTo(world.time().time + 2.9);
    EXPECT_TRUE(boxRef);
    RunTo(world.time().time + 0.2);
    EXPECT_FALSE(boxRef);
}

TEST_F(Fighter, TheBarsShowTheArmedTimeAndTheDashCoolDown) {
    arena::Controll& player = Player();
    player.Arm();
    // Time left equal to the full time gives a ratio of 1, so the bar is at its full length.
    player.iAttack = player.iAttackMax = 15;
    world.Step(dt);
    auto* killer = world.FindObjectOfType<arena::RefreshKiller>();
    auto* slash = world.FindObjectOfType<arena::RefreshSlash>();
    ASSERT_TRUE(killer && slash);
    EXPECT_NEAR(killer->transform().localScale.x, 1.01f, 0.01f);
    player.attackDelay = 2;
    // Half of the 2 second delay, so the bar stands at half length.
    player.ad_temp = 1;
    world.Step(dt);
    EXPECT_NEAR(slash->transform().localScale.x, 0.5f, 0.02f);
}

TEST_F(Fighter, ZoomsMoveBySevenASecondOrSnap) {
    auto* cam = world.FindObjectOfType<arena::Other::CameraMovement>();
    Camera* camera = cam->GetComponent<Camera>();
    // Leaves the opening zoom time to finish, so the next one starts from a known size of 10.
    RunTo(world.time().time + 1);
    EXPECT_EQ(camera->orthographicSize, 10) << "the first zoom";
    cam->ZoomTo(1, 18);
    const double from = world.time().time;
    while (cam->doview) world.Step(dt);
    // From 10 to 18 is 8 units, which at 7 a second takes about 1.14 seconds.
    EXPECT_NEAR(world.time().time - from, 8.0 / 7, 0.03);
    // The camera now stands above the size asked for, and in that case it jumps there in one frame
    // and does not glide.
    camera->orthographicSize = 20;
    cam->ZoomTo(1, 19);
    world.Step(dt);
    EXPECT_EQ(camera->orthographicSize, 19);
}

TEST_F(Fighter, TheMinimapShowsAFighterByItsOffsetAndDropsItOutsideTheView) {
    arena::Controll& bot = Bot();
    // Finds the icon by the fighter it follows. The null result is caught by the assertion below.
    auto* icon = [&]() -> arena::Other::miniMapPic* {
        for (auto* pic : world.FindObjectsOfType<arena::Other::miniMapPic>())
            if (pic->target.get() == &bot.gameObject()) return pic;
        return nullptr;
    }();
    ASSERT_TRUE(icon);
    const Vector3 p = Manager().PlayerCharacter->transform().position();
    // Switched off so that the bot does not walk away from the place it is given before the icon
    // is read.
    bot.SetEnabled(false);
    bot.transform().SetPosition(p + Vector3{20, 0, 0});
    world.Step(dt);
    // An offset of 20 is drawn at 0.4, a scale of 0.02.
    EXPECT_NEAR(icon->transform().localPosition.x, 0.4f, 0.01f);
    EXPECT_LT(icon->transform().localPosition.y, 1);
    bot.transform().SetPosition(p + Vector3{31, 0, 0});
    world.Step(dt);
    // At 31 the icon is not switched off but moved far away in y, so its height tells whether it
    // is shown.
    EXPECT_GT(icon->transform().localPosition.y, 998);
}

TEST_F(Fighter, TheLabelShowsTheNicknameAfterHalfASecondAndRenamesNothing) {
    // The same name as the manager's object. Were the fighter renamed to its nickname, a search
    // for "GameManager" could find the wrong object.
    PlayerPrefs::SetString("Nickname", "GameManager");
    GameObject* fighter = world.Instantiate(Manager().Skins[0], {0, 0, 0}, Quaternion());
    // Takes the last label in the list as the one that came with the new fighter.
    auto* label = world.FindObjectsOfType<arena::Other::NameMoveToHero>().back();
    const std::string generated = label->nick;
    // Until the stored nickname is taken over, the label holds a generated one.
    EXPECT_FALSE(generated.empty());
    RunTo(world.time().time + 0.6);
    EXPECT_EQ(label->nick, "GameManager");
    EXPECT_EQ(fighter->name(), "Fighter0(Clone)");
    EXPECT_EQ(world.Find("GameManager")->GetComponent<arena::GameManager>(), &Manager());
}

}  // namespace
}  // namespace arenatest
