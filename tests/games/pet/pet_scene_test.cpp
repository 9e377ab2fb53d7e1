/*
 * Loads the pet scene with a profile in place, opens the prototype window by its button and checks
 * that it becomes opaque, interactable and tappable.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/scenes/pet_scene.h"
#include "games/scene_names.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;

class PetSceneTest : public PetTest {
protected:
    void Open() {
        LoadProfile();
        world.SetBuildList({{games::kPetScene, pet::BuildPetScene}});
        world.LoadSceneNow(0);
        Step();
    }
};

TEST_F(PetSceneTest, PrototypeWindowOpensAndTakesTaps) {
    Open();
    Tap("PrototypeButton");
    // Thirty frames are 0.6 s, which lets the opening finish before alpha is compared with exactly
    // 1.
    Step(30);
    GameObject* w = world.Find("PrototypePanel");
    ASSERT_NE(w, nullptr);
    auto* g = w->GetComponent<CanvasGroup>();
    EXPECT_EQ(g->alpha, 1);
    EXPECT_TRUE(g->interactable);
    Tap("Eat");
}

}  // namespace
}  // namespace pettest
