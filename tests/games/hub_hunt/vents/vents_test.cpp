/*
 * Tests the vents from contact to exit: who may enter, what is hidden inside, where the arrows
 * lead and what coming out restores. Load builds a scene with one network and one imposter;
 * StandAt then moves the imposter and runs a frame, since it is the contact that sets the current
 * vent and shows the enter button. From there Click presses buttons as a player could, while
 * ArrowTargets and some tests raise clicks or call the system directly. Results are read from the
 * objects, the recorded sounds and the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/sound_events.h"
#include "engine/base/log.h"
#include "engine/character/third_person_controller.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/debug.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_kit.h"
#include "games/hub_hunt/hunt/fmode_events.h"
#include "games/hub_hunt/vents/arrows_manager.h"
#include "games/hub_hunt/vents/ui_manager.h"
#include "games/hub_hunt/vents/vent.h"
#include "games/hub_hunt/vents/vent_prefabs.h"
#include "games/hub_hunt/vents/vents_system.h"
#include "support/test_environment.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kVentEnter = "event:/VentEnter";
constexpr const char* kVentOut = "event:/VentOut";
const Vector3 kStart{0, 0, -10};

/// A round scene "Hunt" with the vent sounds, a kill button to hide, a network of three vents
/// and an imposter away from them: tagged `tag`, with a trigger sphere, a kinematic body, the
/// walker at speed 4 (when `walker`), and two children making up its body.
class VentsTest : public testsupport::EnvironmentTest {
protected:
    void Load(const std::string& tag = "Imposter", bool walker = true) {
        world.SetBuildList({{"Hunt", [this, tag, walker](engine::Scene& scene) {
                                 scene.CreateObject("FMODE_Events")
                                     ->AddComponentWith<hunt::FMODE_Events>([](auto& e) {
                                         e.VentEnter = kVentEnter;
                                         e.VentOut = kVentOut;
                                     });
                                 scene.CreateObject("UIManager")->AddComponent<hunt::UIManager>();
                                 GameObject* canvas = engine::ui::MakeCanvas(scene);
                                 killButton = engine::ui::MakeButton(
                                     "Kill", canvas->transform(), {1, 0}, {-330, 130}, {170, 170},
                                     "Kill", engine::Color::red());
                                 hunt::VentNetworkSettings settings;
                                 // The network gets the address of the kill button's object, so
                                 // the button has to exist by now.
                                 settings.buttonsForDisable = {&killButton->gameObject()};
                                 vents =
                                     hunt::MakeVentNetwork(scene, canvas->transform(), settings);
                                 imposter = MakeWalker(scene, tag, walker);
                             }}});
        world.LoadSceneNow("Hunt");
        world.Step(0.02);
    }

    static GameObject* MakeWalker(engine::Scene& scene, const std::string& tag, bool walker) {
        GameObject* go = scene.CreateObject("Imposter");
        go->SetTag(tag);
        go->transform().SetPosition(kStart);
        // A kinematic body is not pushed by contacts, and the trigger sphere only reports them, so
        // SetPosition alone decides where the imposter stands.
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        go->AddComponentWith<engine::SphereCollider>([](engine::SphereCollider& s) {
            s.isTrigger = true;
            s.radius = 0.5f;
        });
        if (walker) {
            go->AddComponent<engine::CharacterController>();
            // The speed of 4 differs from kWalkSpeed, so a test can tell a set walking speed from
            // a restored old one.
            go->AddComponent<engine::ThirdPersonController>()->MoveSpeed = 4;
        }
        // Two children make sure that hiding and showing reach the whole body and not just its
        // first child.
        scene.CreateObject("Body", &go->transform());
        scene.CreateObject("Hat", &go->transform());
        return go;
    }

    // Returns null for an imposter built without a walker.
    engine::ThirdPersonController* Walker() const {
        return imposter->GetComponent<engine::ThirdPersonController>();
    }
    Vector3 VentPos(int i) const { return vents.vents.at(i)->GetPos(); }
    hunt::VentsSystem& System() const { return *vents.system; }

    /// Puts the imposter at `position` and lets one frame of contacts run.
    void StandAt(Vector3 position) {
        imposter->transform().SetPosition(position);
        world.Step(0.02);
    }

    /// A tap: only a shown, interactable button answers.
    static void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->name() << " is hidden";
        ASSERT_TRUE(button->IsInteractable()) << button->name() << " is locked";
        button->onClick.Raise();
    }

    bool Shown(const engine::Button* b) const { return b->gameObject().activeInHierarchy(); }
    // This is not the opposite of BodyHidden: with one child shown and the other hidden, both
    // return false, so a half-switched body fails either check.
    bool BodyShown() const {
        for (engine::Transform* child : imposter->transform().children())
            if (!child->gameObject().activeSelf()) return false;
        return true;
    }
    bool BodyHidden() const {
        for (engine::Transform* child : imposter->transform().children())
            if (child->gameObject().activeSelf()) return false;
        return true;
    }

    /// The shown arrows, in the order of the list.
    std::vector<engine::Button*> ShownArrows() const {
        std::vector<engine::Button*> out;
        for (engine::Button* b : vents.arrowButtons)
            if (Shown(b)) out.push_back(b);
        return out;
    }

    /// The vent each shown arrow leads to, found by tapping it and coming back.
    std::vector<int> ArrowTargets() {
        // Each tap moves the imposter, so the way back to `from` sets the arrows up again and the
        // shown list is fetched anew for each index. From vent 0 the first arrow gives 1, then
        // back, and the second gives 2, so the result is {1, 2}. Outside a vent no arrow is shown
        // and the list is empty.
        std::vector<int> targets;
        const int from = System().CurrentVentID;
        for (std::size_t i = 0; i < ShownArrows().size(); ++i) {
            ShownArrows().at(i)->onClick.Raise();
            targets.push_back(System().CurrentVentID);
            System().MoveToVent(from);
        }
        return targets;
    }

    // Needs the frame that StandAt runs, because Click fails on an enter button that is still
    // hidden.
    void GoIn(int vent) {
        StandAt(VentPos(vent));
        Click(vents.enterButton);
    }

    engine::World world;
    engine::LogCapture log;
    engine::Button* killButton = nullptr;
    hunt::VentNetworkParts vents;
    GameObject* imposter = nullptr;
};

TEST_F(VentsTest, NetworkNumbersItsVentsAndStartsWithEverythingHidden) {
    Load();
    ASSERT_EQ(vents.vents.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // A vent's ID equals its place in the list, which lets the tests use one number for both.
        EXPECT_EQ(vents.vents[i]->ID, i);
        EXPECT_EQ(vents.vents[i]->ventsSystem.get(), vents.system);
        EXPECT_EQ(vents.vents[i]->gameObject().tag(), "Vent");
    }
    EXPECT_EQ(System().arrowsManager.get(), vents.arrows);
    // One arrow fewer than there are vents, as the vent the imposter is in needs none.
    EXPECT_EQ(vents.arrowButtons.size(), 2u);
    EXPECT_TRUE(ShownArrows().empty());
    EXPECT_FALSE(Shown(vents.enterButton));
    EXPECT_FALSE(Shown(vents.exitButton));
    EXPECT_TRUE(Shown(killButton));
}

struct TagCase {
    const char* tag;
    bool walker;
    bool opens;
};

// The test library finds this function by the argument's type, so it has to stay in the same
// namespace as TagCase.
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << '"' << c.tag << (c.walker ? "\" with a walker" : "\" without a walker");
}

class VentTagTest : public VentsTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(VentTagTest, StandingOnAVentOpensTheButtonOnlyForAnImposterWithAWalker) {
    const TagCase c = GetParam();
    Load(c.tag, c.walker);
    StandAt(VentPos(1));
    world.Step(0.02);
    EXPECT_EQ(Shown(vents.enterButton), c.opens) << c.tag;
    // The walker is taken over only from an accepted visitor; for the others the pointer stays
    // null.
    EXPECT_EQ(System().playerMovement.get() != nullptr, c.opens);
    if (c.opens) {
        EXPECT_EQ(System().CurrentVentID, 1);
    }
}

// The accepted tags show the rule: "Imposter" may stand anywhere in the tag, as in
// "PlayerImposterRed", but its case counts, so "imposter" is turned away.
INSTANTIATE_TEST_SUITE_P(Tags, VentTagTest,
                         ::testing::Values(TagCase{"Imposter", true, true},
                                           TagCase{"PlayerImposterRed", true, true},
                                           TagCase{"Crewmember", true, false},
                                           TagCase{"imposter", true, false},
                                           // Tagged so, but nothing to walk with: skipped.
                                           TagCase{"Imposter", false, false}));

TEST_F(VentsTest, LeavingAVentHidesTheButtonAndAnyVentBringsItBack) {
    Load();
    StandAt(VentPos(0));
    EXPECT_TRUE(Shown(vents.enterButton));
    // Moving away ends the contact, and the frame inside StandAt is what lets the button
    // disappear.
    StandAt(kStart);
    EXPECT_FALSE(Shown(vents.enterButton));
    StandAt(VentPos(2));
    EXPECT_TRUE(Shown(vents.enterButton));
    EXPECT_EQ(System().CurrentVentID, 2);
}

TEST_F(VentsTest, GoingInHidesTheImposterAndHoldsItAtTheVent) {
    Load();
    // Deliberately off centre by about 0.36, still in contact, so that being pulled to the vent's
    // exact position can be seen.
    const Vector3 nearVent = VentPos(1) + Vector3{0.3f, 0, 0.2f};
    StandAt(nearVent);
    Click(vents.enterButton);

    EXPECT_TRUE(System().isInside());
    EXPECT_TRUE(BodyHidden());
    EXPECT_FALSE(Shown(killButton));
    EXPECT_EQ(imposter->transform().position(), VentPos(1));
    EXPECT_FALSE(Walker()->enabled());
    EXPECT_EQ(Walker()->MoveSpeed, 0);
    EXPECT_TRUE(Shown(vents.exitButton));
    EXPECT_EQ(ShownArrows().size(), 2u);
    const auto& records = engine::SoundEvents::Records();
    ASSERT_EQ(engine::SoundEvents::Count(kVentEnter), 1);
    // The sound is placed at the vent itself and not at the spot where the imposter stood before
    // the press.
    EXPECT_EQ(records.back().position, VentPos(1));

    // The walker comes back on after half a second, still unable to walk.
    const double in = world.time().time;
    while (!Walker()->enabled() && world.time().time < in + 2) world.Step(0.02);
    // The change is noticed only after a whole frame of 0.02 s, so the tolerance is just over one
    // frame.
    EXPECT_NEAR(world.time().time - in, 0.5, 0.021);
    EXPECT_EQ(Walker()->MoveSpeed, 0);
    world.RunFor(1);
    EXPECT_EQ(imposter->transform().position(), VentPos(1));
    EXPECT_TRUE(Shown(vents.enterButton));  // still standing in the vent's trigger
}

TEST_F(VentsTest, ArrowsLeadToEveryOtherVentFromWhereverTheImposterIs) {
    Load();
    GoIn(0);
    EXPECT_EQ(ArrowTargets(), (std::vector<int>{1, 2}));

    // Starting from vent 0, the trips go 0 to 2, 2 to 1 and 1 to 0, so the target is never the
    // current vent.
    for (int to : {2, 1, 0}) {
        SCOPED_TRACE(to);
        std::vector<int> others;
        for (int v = 0; v < 3; ++v)
            if (v != System().CurrentVentID) others.push_back(v);
        const auto arrows = ShownArrows();
        ASSERT_EQ(arrows.size(), 2u);
        const auto it = std::find(others.begin(), others.end(), to);
        ASSERT_NE(it, others.end());
        // An arrow's index is the target's place among the other vents in rising order. At vent 2
        // the others are {0, 1}, so vent 1 is reached by arrow 1.
        Click(arrows.at(static_cast<std::size_t>(it - others.begin())));

        EXPECT_EQ(System().CurrentVentID, to);
        EXPECT_EQ(imposter->transform().position(), VentPos(to));
        EXPECT_FALSE(Walker()->enabled());
        std::vector<int> expected;
        for (int v = 0; v < 3; ++v)
            if (v != to) expected.push_back(v);
        // ArrowTargets ends where it began, so the checks that follow still concern vent `to`.
        EXPECT_EQ(ArrowTargets(), expected);
        // Just longer than the half second for which the walker stays off.
        world.RunFor(0.6);
        EXPECT_TRUE(Walker()->enabled());
        EXPECT_TRUE(System().isInside());
        EXPECT_TRUE(BodyHidden());
        EXPECT_EQ(System().CurrentVentID, to);  // the new vent's contact agrees
    }
    EXPECT_EQ(engine::SoundEvents::Count(kVentEnter), 1);  // travelling is silent
    EXPECT_EQ(engine::SoundEvents::Count(kVentOut), 0);
}

TEST_F(VentsTest, ComingOutRestoresTheImposterAtTheVentWhereItIs) {
    Load();
    GoIn(0);
    // From vent 0 the arrows lead to 1 and 2, so index 1 is the second of them.
    Click(ShownArrows().at(1));  // to vent 2
    world.RunFor(1);
    Click(vents.exitButton);

    EXPECT_FALSE(System().isInside());
    EXPECT_TRUE(BodyShown());
    EXPECT_TRUE(Shown(killButton));
    EXPECT_TRUE(ShownArrows().empty());
    EXPECT_FALSE(Shown(vents.exitButton));
    EXPECT_EQ(Walker()->MoveSpeed, hunt::VentsSystem::kWalkSpeed);  // 6, not the 4 it had
    EXPECT_TRUE(Walker()->enabled());
    EXPECT_EQ(imposter->transform().position(), VentPos(2));
    ASSERT_EQ(engine::SoundEvents::Count(kVentOut), 1);
    EXPECT_EQ(engine::SoundEvents::Records().back().position, VentPos(2));

    // The enter button is bound to going in again.
    world.Step(0.02);
    // Click checks that the button is shown as well, so the vent's contact must still count after
    // coming out.
    Click(vents.enterButton);
    EXPECT_TRUE(System().isInside());
    EXPECT_EQ(engine::SoundEvents::Count(kVentEnter), 2);
    EXPECT_EQ(ShownArrows().size(), 2u);
}

TEST_F(VentsTest, PressingEnterWhileInsideChangesNothing) {
    Load();
    int wentIn = 0;
    // Subscribed before going in, so the single real entry is counted and a repeated one would
    // make it two.
    System().wentIn.Subscribe([&] { ++wentIn; });
    GoIn(0);
    Click(ShownArrows().at(0));  // to vent 1
    // Shorter than the half second of the travel, so both presses below come while the walker is
    // still off. With the 0.4 s run later, 0.6 s have passed since the arrow was tapped.
    world.RunFor(0.2);
    ASSERT_TRUE(Shown(vents.enterButton));
    Click(vents.enterButton);
    Click(vents.enterButton);

    EXPECT_EQ(engine::SoundEvents::Count(kVentEnter), 1);
    EXPECT_EQ(wentIn, 1);
    EXPECT_EQ(ShownArrows().size(), 2u);
    // The index counts the arrows handed out since the last reset. A second round of handing out
    // would find the list used up and log a warning, which is why warnings are counted too.
    EXPECT_EQ(vents.arrows->index, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "arrow"), 0);
    EXPECT_EQ(ArrowTargets(), (std::vector<int>{0, 2}));
    // The walker comes back on from the travel alone, and coming out still works.
    world.RunFor(0.4);
    EXPECT_TRUE(Walker()->enabled());
    Click(vents.exitButton);
    EXPECT_TRUE(BodyShown());
    EXPECT_EQ(Walker()->MoveSpeed, hunt::VentsSystem::kWalkSpeed);
}

TEST_F(VentsTest, ArrowsPastTheListAreIgnoredAndLogged) {
    Load();
    // Leave one arrow for a network of three vents.
    vents.arrows->arrows.pop_back();
    GoIn(0);
    ASSERT_EQ(ShownArrows().size(), 1u);
    // Vent 1 takes arrow 0, and vent 2 would need arrow 1, which is no longer in the list.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no arrow 1 for vent 2"), 1);
    EXPECT_EQ(vents.arrows->index, 1);
    ShownArrows().at(0)->onClick.Raise();
    EXPECT_EQ(System().CurrentVentID, 1);
    EXPECT_EQ(ShownArrows().size(), 1u);  // reset, then the first arrow again
    // From vent 1 the only arrow goes to vent 0, and vent 2 is again left without one, so the same
    // warning is logged a second time.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no arrow 1 for vent 2"), 2);
}

TEST_F(VentsTest, UnknownVentIsRefusedWithAnError) {
    Load();
    GoIn(1);
    // 3 is one past the last ID and -1 one before the first, so both ends of the range are tried.
    // Each refusal logs its own error and leaves the imposter where it was.
    System().MoveToVent(3);
    System().MoveToVent(-1);
    EXPECT_EQ(System().CurrentVentID, 1);
    EXPECT_EQ(imposter->transform().position(), VentPos(1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no vent"), 2);
}

TEST_F(VentsTest, SharedArrowsServeTheNetworkEnteredLast) {
    // Declared outside the builder, which fills it by reference while the scene loads.
    hunt::VentNetworkParts second;
    world.SetBuildList({{"Hunt", [&](engine::Scene& scene) {
                             GameObject* canvas = engine::ui::MakeCanvas(scene);
                             vents = hunt::MakeVentNetwork(scene, canvas->transform());
                             hunt::VentNetworkSettings s;
                             s.name = "East";
                             // Two vents need one arrow, which is why a single one is shown after
                             // entering, although the shared list holds two.
                             s.positions = {{20, 0, 0}, {24, 0, 0}};
                             // Handing over existing arrows keeps the second network from making
                             // buttons of its own. ShownArrows reads the first network's buttons
                             // and so works for both.
                             s.arrows = vents.arrows;
                             second = hunt::MakeVentNetwork(scene, canvas->transform(), s);
                             imposter = MakeWalker(scene, "Imposter", true);
                         }}});
    world.LoadSceneNow("Hunt");
    EXPECT_TRUE(second.arrowButtons.empty());
    EXPECT_EQ(second.system->arrowsManager.get(), vents.arrows);
    imposter->transform().SetPosition(second.vents[1]->GetPos());
    // This test loads its scene without the frame that Load runs, so it steps twice before the
    // press.
    world.Step(0.02);
    world.Step(0.02);
    Click(second.enterButton);
    ASSERT_EQ(ShownArrows().size(), 1u);
    // Going in points the shared arrows at the network just entered, so a tap moves the imposter
    // there and not in the first one.
    EXPECT_EQ(vents.arrows->ventsSystem.get(), second.system);
    ShownArrows().at(0)->onClick.Raise();
    EXPECT_EQ(second.system->CurrentVentID, 0);
    EXPECT_EQ(imposter->transform().position(), second.vents[0]->GetPos());
    EXPECT_EQ(vents.system->CurrentVentID, 0);  // the first network is untouched
}

TEST_F(VentsTest, DebugViewDrawsRedLinesBetweenTheVents) {
    Load();
    engine::Debug::SetEnabled(true);
    // Lines of no duration are gone after their frame: count them in its draw phase.
    int red = -1;
    world.AddPhaseHook(engine::Phase::Draw, [&red] {
        red = 0;
        for (const auto& line : engine::Debug::Lines())
            if (line.color == engine::Color::red()) ++red;
    });
    world.Step(0.02);
    EXPECT_EQ(red, 6);  // each ordered pair of the three vents
}

// The bearing runs clockwise from straight up: (1, 0) has 90 and gives 180, (1, 1) has 45 and
// gives 135, and (-1, 0) has -90 and gives 0. Straight down counts as +180 and gives 270, not -90.
TEST(ArrowsManagerAngle, IsNinetyPlusTheBearingOfTheVector) {
    struct Case {
        engine::Vector2 v;
        float degrees;
    };
    for (const Case& c : {Case{{0, 1}, 90}, Case{{1, 0}, 180}, Case{{-1, 0}, 0}, Case{{0, -1}, 270},
                          Case{{1, 1}, 135}})
        EXPECT_NEAR(hunt::ArrowsManager::AngleDegrees(c.v), c.degrees, 1e-3f)
            << c.v.x << "," << c.v.y;
}

}  // namespace
