/*
 * Tests the crewmember drawing that a SkeletonAnimation uses as its figure. The fixture builds
 * skeleton data with two skins and one lifting animation, and installs CrewFigure as the draw
 * function. The test then builds draw lists before and after changing skin and pose, and compares
 * the body shapes found in them.
 */
#include <memory>

#include "core/looks/crew_figure.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/render_fixture.h"

namespace rendertest {
namespace {

const Color kBlue = Color::FromRGB(40, 60, 220);
const Color kRed = Color::FromRGB(200, 30, 40);

class CrewFigureTest : public RenderTest {
protected:
    CrewFigureTest() {
        auto data = std::make_shared<SkeletonData>();
        data->name = "crewmate";
        data->skins = {{"Blue", kBlue}, {"Red", kRed}};
        // Lifted one unit over half a second.
        data->animations = {{"Pick", 0.5f, CurvePose(PoseCurve({{0, {}}, {0.5f, {0, 1, 0}}}))}};
        // The 3 is the sorting order, which the test finds again on the body's draw item.
        data->draw = core::CrewFigure(1.5f, 3);
        MakeCamera({0, 0, -10}, 2);
        GameObject* go = world.CreateObject("Imposter");
        figure = go->AddComponentWith<SkeletonAnimation>(
            [&](SkeletonAnimation& a) { a.skeletonData = data; });
    }

    // The body: the crewmember's largest shape in the skin's colour.
    const DrawItem* Body(const DrawList& list, Color color) {
        const DrawItem* body = nullptr;
        for (const DrawItem& item : list.items)
            if (item.color == color && (!body || item.size.y > body->size.y)) body = &item;
        return body;
    }

    SkeletonAnimation* figure = nullptr;
};

// Blue shows without a call to SetSkin, so the first skin listed is the initial one.
TEST_F(CrewFigureTest, DrawsACrewmemberInTheSkinsTintPosedByTheAnimation) {
    DrawList list = RenderPass::Build(world);
    const DrawItem* blue = Body(list, kBlue);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->sortingOrder, 3);
    EXPECT_EQ(Body(list, kRed), nullptr);
    // The height is copied because the list is overwritten below, after which the blue pointer
    // must not be used.
    const float restY = blue->center.y;

    ASSERT_TRUE(figure->SetSkin("Red"));
    // The animation is not looped, so after its half second the figure stays in the lifted end
    // pose.
    ASSERT_NE(figure->SetAnimation(0, "Pick", false), nullptr);
    world.RunFor(0.5);
    list = RenderPass::Build(world);
    EXPECT_EQ(Body(list, kBlue), nullptr) << "the old skin's drawing is gone";
    const DrawItem* red = Body(list, kRed);
    ASSERT_NE(red, nullptr);
    // One unit up: 180 pixels show four units.
    EXPECT_NEAR(red->center.y - restY, 45.0f, 0.5f);
}

}  // namespace
}  // namespace rendertest
