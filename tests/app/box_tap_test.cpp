// A box on a world scene, tapped by name from an input file: the tap reaches the box's collider
// under the user interface, and the box bursts its particles.
#include <gtest/gtest.h>

#include <string>

#include "app/build_list.h"
#include "app/input_script.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/pointer/pointer_handler.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_pass.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// Counts the presses that reach it and starts its object's particles. The pointer from
// GetComponent is used unchecked, so a ParticleSystem must sit on the same object; MakeBox adds it
// before this component.
struct TapBox : Component, PointerHandler {
    int presses = 0;
    void OnPointerDown(const PointerEventData&) override {
        ++presses;
        GetComponent<ParticleSystem>()->Play();
    }
};

class BoxTapTest : public testsupport::EnvironmentTest {
protected:
    BoxTapTest() {
        // Registered before the scene is made, because the boxes ask for this sprite by name.
        SpriteTable::Add({"Crate",
                          {1, 1},
                          Color::FromRGB(190, 120, 50),
                          SpriteShape::Rounded,
                          "",
                          Color::white()});
        world.CreateScene("Boxes", [this](Scene& scene) {
            GameObject* cam = scene.CreateObject("Camera");
            cam->transform().SetPosition({0, 0, -10});
            cam->AddComponent<Camera>();
            box = MakeBox(scene, "Box", -2);
            covered = MakeBox(scene, "Covered", 2);
            // A button over the second box: 108 pixels a unit, plane x 2 is screen x 1176.
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* button = scene.CreateObject("Panel", &canvas->transform());
            RectTransform& rt = UiLayout::EnsureRectTransform(*button);
            // Anchors and pivot in the lower-left corner make anchoredPosition the button's own
            // lower-left corner. It spans x 1126 to 1226 and y 490 to 590, so its middle is 1176,
            // 540, over the covered box.
            rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
            rt.anchoredPosition = {1126, 490};
            rt.sizeDelta = {100, 100};
            button->AddComponent<Image>();
            button->AddComponent<Button>();
        });
        world.Step(0.02);
    }

    TapBox* MakeBox(Scene& scene, const char* name, float x) {
        GameObject* go = scene.CreateObject(name);
        go->transform().SetPosition({x, 0, 0});
        SpriteRenderer::Add(*go, "Crate");
        go->AddComponent<BoxCollider>();
        // With playOnAwake off, dots can come only from a press. One burst gives the ten that the
        // test counts.
        go->AddComponentWith<ParticleSystem>([](ParticleSystem& ps) {
            ps.playOnAwake = false;
            ps.burstCount = 10;
        });
        return go->AddComponent<TapBox>();
    }

    /// Frames until `seconds` of real time, replaying `script`; false on a replay error.
    bool PlayUntil(app::InputScript& script, double seconds) {
        app::InputScript::Actions actions;
        actions.tapName = app::TapObjectByName;
        // The 1e-9 absorbs the rounding of many added 0.02 steps, so a sum a hair short of the
        // target costs no extra frame. Due lines are played before the step, which gives a press
        // at least one step to show its effect.
        while (world.time().unscaledTime + 1e-9 < seconds) {
            if (!script.RunDue(world.time().unscaledTime, actions, error)) return false;
            world.Step(0.02);
        }
        return true;
    }

    // Counts the ellipses drawn under this name in a newly built draw list. The crate is drawn
    // under the same name but is a rounded sprite, so the shape test keeps it out of the count.
    int DotsOf(const std::string& name) {
        int n = 0;
        for (const DrawItem& item : RenderPass::Build(world).items)
            n += item.name == name && item.shape == DrawShape::Ellipse;
        return n;
    }

    World world;
    TapBox* box = nullptr;
    TapBox* covered = nullptr;
    std::string error;
};

TEST_F(BoxTapTest, ABoxTappedByAnInputFileHearsThePressAndBursts) {
    // The script keeps its place between the PlayUntil calls, so each of the three calls below
    // meets just one new line.
    std::optional<app::InputScript> script =
        app::InputScript::Parse("0.5 tap Box\n1 tap Box\n1.5 tap Covered\n", error);
    ASSERT_TRUE(script) << error;

    ASSERT_TRUE(PlayUntil(*script, 0.55)) << error;
    EXPECT_EQ(box->presses, 1);
    EXPECT_EQ(DotsOf("Box"), 10);
    ASSERT_TRUE(PlayUntil(*script, 1.05)) << error;
    EXPECT_EQ(box->presses, 2);
    EXPECT_EQ(box->GetComponent<ParticleSystem>()->playCount(), 2);

    // The user interface on top takes the tap: the box under it hears nothing.
    EXPECT_FALSE(PlayUntil(*script, 2));
    // Finding the text at position 0 makes this a prefix test; the reason that follows the name is
    // left open.
    EXPECT_EQ(error.rfind("input line 3: cannot tap 'Covered'", 0), 0u) << error;
    EXPECT_EQ(covered->presses, 0);
    EXPECT_EQ(DotsOf("Covered"), 0);
}

}  // namespace
