/*
 * Runs the hub character's walk between menu and store and checks what changes along the way: the
 * two button sets, the camera's distance limit, the footstep sounds and the previewed look. A
 * click on the shop or back button hides the buttons and sets an animator trigger. Timed events in
 * the clips then do the rest, reaching the player's PlayerArmatureForMenu, which is given the menu
 * script, the shop button and the camera. Some tests raise those events or triggers by hand to
 * check each link alone.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/render/shape_renderer.h"
#include "games/hub_hunt/customization/character_customization.h"
#include "games/hub_hunt/menu/menu_script.h"
#include "games/hub_hunt/menu/player_armature_for_menu.h"
#include "games/hub_hunt/menu/shop_button.h"
#include "games/hub_hunt/menu/smooth_orbit_cam.h"
#include "hub_fixture.h"

using namespace engine;

namespace {

/// The hub's character with its walk (1 s each way), the two button sets (one list holds an
/// empty entry), the orbit camera, the menu for the footsteps and a store of three colours.
class StoreWalkTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        LoadProfile();
        world.CreateScene("Hub", [&](Scene& scene) {
            for (const char* name : {"GameButton", "ShopButtonObject"})
                menuButtons.push_back(scene.CreateObject(name));
            for (const char* name : {"StorePanel", "BackButton"})
                storeButtons.push_back(scene.CreateObject(name));
            // Only the menu set is visible at first, which is the state Shown calls "menu".
            for (GameObject* go : storeButtons) go->SetActive(false);

            menu = scene.CreateObject("MenuScript")
                       ->AddComponentWith<hub::MenuScript>(
                           [](hub::MenuScript& m) { m._stepSound = "event:/Hub/Step"; });
            GameObject* cameraObject = scene.CreateObject("Camera");
            cam = cameraObject->AddComponentWith<hub::SmoothOrbitCam>([](hub::SmoothOrbitCam& c) {
                // The starting distance of 10 lies between the blocked limit of 4 and the normal
                // limit of 12, so blocking has to pull the camera in.
                c.distance = 10;
                c.distanceMax = 12;
                c.distanceMaxWhenBlock = 4;
            });

            GameObject* player = scene.CreateObject("Player");
            body = player->AddComponent<ShapeRenderer>();
            animator = player->AddComponent<Animator>();
            animator->runtimeAnimatorController = Walk();
            hub::Customization colours;
            colours.Renderers = {body};
            colours.Materials = {Color::red(), Color::green(), Color::blue()};
            hub::Customization hats;
            hats.SubObjects = {scene.CreateObject("NoHat"), scene.CreateObject("Cap")};
            store = scene.CreateObject("Store")->AddComponentWith<hub::CharacterCustomization>(
                [&](hub::CharacterCustomization& c) {
                    c.Customizations = {colours, hats};
                    c._currentSkin = &skin;
                });
            shop = scene.CreateObject("Shop")->AddComponentWith<hub::ShopButton>(
                [&](hub::ShopButton& s) {
                    // The empty entry sits between the two real buttons, so a loop that stopped at
                    // it would leave the second one unswitched and Shown would return "mixed".
                    s.ButtonsInStartMenu = {menuButtons[0], nullptr, menuButtons[1]};
                    s.ButtonsInStore = {storeButtons[0], storeButtons[1]};
                    s.PlayerAnimation = animator;
                });
            // Added last, since it takes the menu, shop and camera pointers filled in above.
            player->AddComponentWith<hub::PlayerArmatureForMenu>(
                [&](hub::PlayerArmatureForMenu& p) {
                    p._menuScript = menu;
                    p._shopButton = shop;
                    p._cameraScript = cam;
                });
        });
        // Runs one frame before a test acts, so the animator has had an update in its first state.
        world.Step(0.1);
    }

    // Builds a ring of four states: Menu, RunToStore, Store, RunFromStore and back to Menu. The
    // two idle states loop until their trigger is set, while the two runs have no condition and
    // leave once their clip has played to its end.
    static std::shared_ptr<AnimatorController> Walk() {
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("ToStore").AddTrigger("FromStore");
        AnimationClip to("RunToStore", 1);
        // Event times are seconds into a clip one second long. This one holds two footsteps and
        // the way back holds one, which gives the sound counts of 2 and then 3 in the first test.
        // The event at the very end of each clip brings up the next button set.
        to.AddEvent(0.25f, "StepSound").AddEvent(0.5f, "BlockZoomForCam");
        to.AddEvent(0.75f, "StepSound").AddEvent(1, "AnimationRunToStoreEnd");
        AnimationClip back("RunFromStore", 1);
        back.AddEvent(0.1f, "UnBlockZoomForCam").AddEvent(0.5f, "StepSound");
        back.AddEvent(1, "AnimationRunFROMStoreEnd");
        c->AddState("Menu", {"Idle", 1, true})
            .AddTransition("RunToStore")
            .AddCondition(AnimatorCondition::Trigger("ToStore"));
        c->AddState("RunToStore", std::move(to)).AddTransition("Store").SetExitTime(1);
        c->AddState("Store", {"StoreIdle", 1, true})
            .AddTransition("RunFromStore")
            .AddCondition(AnimatorCondition::Trigger("FromStore"));
        c->AddState("RunFromStore", std::move(back)).AddTransition("Menu").SetExitTime(1);
        return c;
    }

    /// "menu", "store", "none" or "both" by which button sets are shown.
    std::string Shown() const {
        bool m = menuButtons[0]->activeSelf() && menuButtons[1]->activeSelf();
        bool s = storeButtons[0]->activeSelf() && storeButtons[1]->activeSelf();
        bool anyM = menuButtons[0]->activeSelf() || menuButtons[1]->activeSelf();
        bool anyS = storeButtons[0]->activeSelf() || storeButtons[1]->activeSelf();
        // A set counts as shown only if both its buttons are active and none of the other set is.
        // One active button alone therefore gives "mixed", which lets a half-finished switch fail
        // a comparison.
        if (m && !anyS) return "menu";
        if (s && !anyM) return "store";
        if (!anyM && !anyS) return "none";
        return "mixed";
    }

    /// Steps frames of 0.1 s and notes the shown set after each one.
    std::vector<std::string> Walk(int frames) {
        // Recording every frame, not just the last, also catches a button set that appears too
        // early.
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            world.Step(0.1);
            out.push_back(Shown());
        }
        return out;
    }

    std::vector<GameObject*> menuButtons, storeButtons;
    hub::MenuScript* menu = nullptr;
    hub::SmoothOrbitCam* cam = nullptr;
    ShapeRenderer* body = nullptr;
    Animator* animator = nullptr;
    hub::CharacterCustomization* store = nullptr;
    hub::ShopButton* shop = nullptr;
};

TEST_F(StoreWalkTest, TheWalkToTheStoreAndBackSwitchesTheButtonsAtItsEnds) {
    ASSERT_EQ(Shown(), "menu");
    shop->ShopButtonClicked();
    EXPECT_EQ(Shown(), "none");
    // The clip starts in the frame after the trigger and ends ten frames later.
    std::vector<std::string> to = Walk(12);
    // Ten entries without buttons come first. The eleventh is the frame in which the end event
    // fires, and the twelfth shows that the set stays.
    EXPECT_EQ(to, (std::vector<std::string>{"none", "none", "none", "none", "none", "none", "none",
                                            "none", "none", "none", "store", "store"}));
    EXPECT_EQ(SoundEvents::Count("event:/Hub/Step"), 2);
    EXPECT_FLOAT_EQ(cam->distanceMax, 4);
    // The normal limit of 12 is kept aside while 4 is in force, so that unblocking can put it
    // back.
    EXPECT_FLOAT_EQ(cam->NormaldistanceMax, 12);

    // Browsing, then back: the worn look returns before the walk begins.
    store->NextMaterialButton();
    store->NextHATButton();
    ASSERT_EQ(body->color, Color::green());
    shop->BackButtonClicked();
    EXPECT_EQ(Shown(), "none");
    // Checked before any frame is stepped, so it is the click itself that restores the worn look.
    EXPECT_EQ(body->color, Color::red());
    EXPECT_EQ(store->PreviewHat(), 0);
    std::vector<std::string> back = Walk(12);
    EXPECT_EQ(back, (std::vector<std::string>{"none", "none", "none", "none", "none", "none",
                                              "none", "none", "none", "none", "menu", "menu"}));
    EXPECT_FLOAT_EQ(cam->distanceMax, 12);
    EXPECT_EQ(SoundEvents::Count("event:/Hub/Step"), 3);
}

TEST_F(StoreWalkTest, EventsRaisedDirectlyDriveTheSameStates) {
    // Hides the menu set without setting a trigger. The animator stays in Menu, so the raised
    // events alone cause the changes below.
    shop->DisableMenuButtons();
    ASSERT_EQ(Shown(), "none");
    animator->RaiseEvent("AnimationRunToStoreEnd");
    EXPECT_EQ(Shown(), "store");
    animator->RaiseEvent("StepSound");
    EXPECT_EQ(SoundEvents::Count("event:/Hub/Step"), 1);
    shop->DisableStoreButtons();
    animator->RaiseEvent("AnimationRunFROMStoreEnd");
    EXPECT_EQ(Shown(), "menu");
}

TEST_F(StoreWalkTest, TheTriggersAloneStartTheWalks) {
    shop->StartShopAnimations();
    EXPECT_EQ(Shown(), "menu") << "only the trigger";
    world.Step(0.1);
    EXPECT_TRUE(animator->IsInState("RunToStore"));
    // 1.2 s is longer than the 1 s clip, so the animator has reached Store, the state that waits
    // for the trigger set next.
    world.RunFor(1.2, 0.1);
    shop->BackFromShopAnimations();
    world.Step(0.1);
    EXPECT_TRUE(animator->IsInState("RunFromStore"));
}

TEST_F(StoreWalkTest, ZoomBlockKeepsTheNormalLimitAsideAndTheCameraWithinIt) {
    cam->BlockZoom();
    EXPECT_FLOAT_EQ(cam->NormaldistanceMax, 12);
    EXPECT_FLOAT_EQ(cam->distanceMax, 4);
    // Blocking also cuts the wanted distance from 10 to the new limit.
    EXPECT_FLOAT_EQ(cam->distance, 4);
    world.Step(0.02);
    EXPECT_LE(cam->shownDistance(), 4.0f) << "placed within the limit at once, eased or not";

    // A distance of 3 fits both limits, so raising the limit again must not move it.
    cam->distance = 3;
    cam->UnBlockZoom();
    EXPECT_FLOAT_EQ(cam->distanceMax, 12);
    EXPECT_FLOAT_EQ(cam->distance, 3);
}

}  // namespace
