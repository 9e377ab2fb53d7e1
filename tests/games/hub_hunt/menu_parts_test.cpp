/*
 * Checks four parts of the hub's menu on their own: the balance label, the back button, the drag
 * rotation and the orbit camera. Each test builds the objects it needs in the fixture's world,
 * drives them through wallet changes, button events or reported mouse input, and then reads the
 * result. World steps separate the stages, because the label subscribes when it starts, and scene
 * loads, turning and camera movement take effect in frames.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/hub_hunt/menu/camera_script.h"
#include "games/hub_hunt/menu/get_back_button.h"
#include "games/hub_hunt/menu/money_in_menu.h"
#include "games/hub_hunt/menu/smooth_orbit_cam.h"
#include "hub_fixture.h"

using namespace engine;

namespace {

using MenuPartsTest = hubtest::HubTest;

// ---- the balance label -----------------------------------------------------------------------

TEST_F(MenuPartsTest, BalanceLabelShowsTheBalanceFromItsStartAndFollowsTheWallet) {
    LoadProfile();
    core::Wallet::LoadValue(1234567);
    GameObject* go = world.CreateObject("Balance");
    Text* label = go->AddComponent<Text>();
    label->text = "?";
    go->AddComponentWith<hub::MoneyInMenu>([&](hub::MoneyInMenu& m) { m.MoneyText = label; });
    // The wallet may have other listeners, so the test compares with the count before the start
    // instead of expecting a fixed number.
    const int listeners = core::Wallet::ChangetValue.Count();
    EXPECT_EQ(label->text, "?") << "nothing before the start";
    world.Step(0.02);
    EXPECT_EQ(core::Wallet::ChangetValue.Count(), listeners + 1);
    EXPECT_EQ(label->text, "1234567");
    core::Wallet::Add(-1234600);
    // 1234567 - 1234600 = -33. The change reaches the label without a world step, and a negative
    // balance keeps its sign.
    EXPECT_EQ(label->text, "-33");

    // The subscription has to end with the object, or the next change of the balance would call
    // into a destroyed label.
    DestroyImmediate(go);
    EXPECT_EQ(core::Wallet::ChangetValue.Count(), listeners);
    core::Wallet::Add(5);  // reaches no destroyed label
}

// ---- the back button --------------------------------------------------------------------------

class GetBackButtonTest : public hubtest::HubTest {
protected:
    // Opens the scene with the button and adds a second one beside it, so that a load replacing
    // every open scene can be told from one replacing only the active scene. The record is cleared
    // last and then holds only the loads that a test causes.
    void SetUp() override {
        world.SetBuildList({{"Game",
                             [this](Scene& scene) {
                                 GameObject* go = scene.CreateObject("BackButton");
                                 button = go->AddComponent<Button>();
                                 back = go->AddComponent<hub::GetBackButton>();
                                 back->BackSceneName = "Hub";
                             }},
                            {"Hub", [](Scene& scene) { scene.CreateObject("HubRoot"); }},
                            {"Extra", [](Scene& scene) { scene.CreateObject("ExtraRoot"); }}});
        world.sceneLoaded.Subscribe(
            [this](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
        world.LoadSceneNow("Game");
        world.LoadSceneNow("Extra", LoadSceneMode::Additive);
        loaded.clear();
    }
    std::vector<std::string> Open() const {
        std::vector<std::string> names;
        for (Scene* s : world.loadedScenes()) names.push_back(s->name());
        return names;
    }

    // Both objects belong to the "Game" scene and must not be used after a load has replaced it.
    Button* button = nullptr;
    hub::GetBackButton* back = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(GetBackButtonTest, WorksAfterBeingHiddenAndLoadsOncePerClick) {
    // Repeated hiding and showing would add up subscriptions, or lose the only one, if enabling
    // and disabling did not balance. The single load after one click rules out both.
    for (int i = 0; i < 3; ++i) {
        back->gameObject().SetActive(false);
        button->onClick.Raise();
        back->gameObject().SetActive(true);
    }
    back->SetEnabled(false);
    back->SetEnabled(true);
    world.Step(0.02);
    EXPECT_TRUE(loaded.empty()) << "clicks while hidden do nothing";

    button->onClick.Raise();
    world.Step(0.02);
    EXPECT_EQ(loaded, std::vector<std::string>{"Hub"});
    EXPECT_EQ(Open(), std::vector<std::string>{"Hub"}) << "in place of every open scene";
}

TEST_F(GetBackButtonTest, AsynchronousLoadReplacesTheScenesOverFrames) {
    // The load takes three frames: both old scenes stay open through the first two steps and give
    // way together in the third.
    world.asyncLoadFrames = 3;
    back->IsAsyncLoad = true;
    button->onClick.Raise();
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_EQ(Open(), (std::vector<std::string>{"Game", "Extra"}));
    world.Step(0.02);
    EXPECT_EQ(Open(), std::vector<std::string>{"Hub"});
}

TEST_F(GetBackButtonTest, ValidationCopiesTheActiveSceneOnlyWhenAsked) {
    back->OnValidate();
    // "Game" is the active scene, since "Extra" was only added to it, so an unwanted copy would
    // show up here as "Game".
    EXPECT_EQ(back->BackSceneName, "Hub");
    back->LoadCurrentScene = true;
    back->OnValidate();
    EXPECT_EQ(back->BackSceneName, "Game");
}

// ---- the drag rotation -----------------------------------------------------------------------

TEST_F(MenuPartsTest, DragTurnsAboutTheWorldUpAndTheObjectsRightAxis) {
    GameObject* go = world.CreateObject("Planet");
    go->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    go->AddComponent<hub::CameraScript>()->rotationSpeed = 3;
    world.Step(0.02);
    const Quaternion start = go->transform().rotation();
    auto near = [](const Quaternion& a, const Quaternion& b) {
        // A quaternion and its negative describe the same rotation, hence the absolute value. The
        // limit lets about half a degree of difference through, well below the turns of 3 and 1.5
        // degrees checked here.
        float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        return dot > 1 - 1e-5f;
    };

    Input::ReportMouseButton(0, true, {100, 100});
    world.Step(0.1);
    EXPECT_TRUE(near(go->transform().rotation(), start)) << "a new touch only records its start";

    Input::ReportMouseMove({110, 95});
    world.Step(0.1);
    // 10 px right: 10 x 3 x 0.1 = 3 degrees about world up; 5 px down: 1.5 about own right.
    Quaternion expected = Quaternion::AngleAxis(3, Vector3::up()) * start *
                          Quaternion::AngleAxis(1.5f, Vector3::right());
    EXPECT_TRUE(near(go->transform().rotation(), expected));

    const Quaternion moved = go->transform().rotation();
    world.Step(0.1);  // resting finger
    EXPECT_TRUE(near(go->transform().rotation(), moved));
    Input::ReportMouseButton(0, false, {140, 60});
    world.Step(0.1);  // lifted, even with a jump in position
    EXPECT_TRUE(near(go->transform().rotation(), moved));
    // The input state is global, so the reported button and position would otherwise carry over
    // into the next test.
    Input::Reset();
}

// ---- the orbit camera -------------------------------------------------------------------------

TEST_F(MenuPartsTest, OrbitCameraFollowsItsTargetAndItsDistanceIsTheZoom) {
    GameObject* target = world.CreateObject("Target");
    target->transform().localPosition = {4, 0, 2};
    GameObject* go = world.CreateObject("Camera");
    auto* camera = go->AddComponent<Camera>();
    auto* orbit = go->AddComponentWith<hub::SmoothOrbitCam>([&](hub::SmoothOrbitCam& c) {
        c.target = target;
        c.distance = 8;
        c.preferredDistance = 8;
        // At 90 degrees the camera looks straight down, so it shares the target's x and z and its
        // height equals the distance. The lower limit is raised to the same angle to go with it.
        c.y = 90;
        c.yMinLimit = 90;
    });
    world.Step(0.02);
    EXPECT_NEAR(go->transform().position().x, 4, 1e-4);
    EXPECT_NEAR(go->transform().position().z, 2, 1e-4);
    EXPECT_NEAR(go->transform().position().y, 8, 1e-4) << "straight above";
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4);

    target->transform().localPosition = {-2, 0, 2};
    orbit->BlockZoom();
    // Following and zooming are gradual, so the test runs for seconds and compares with a wider
    // tolerance than at the start.
    world.RunFor(3);
    EXPECT_NEAR(go->transform().position().x, -2, 1e-2);
    EXPECT_NEAR(camera->orthographicSize, 2.5f, 1e-2);
    orbit->UnBlockZoom();
    world.RunFor(5);
    EXPECT_NEAR(orbit->distance, 8, 1e-4) << "back to the preferred distance";
    EXPECT_NEAR(camera->orthographicSize, 4, 1e-2);
}

}  // namespace
