/*
 * Checks how a character's look is chosen and applied. A Customization holds colours, the
 * renderers they tint and a list of hat objects, plus one index for each choice; the arrow methods
 * move an index and apply it, while UpdateRenderers and UpdateSubObjects apply an index that was
 * set directly. The tests use small parts built by the fixture, then the real catalogue figure,
 * and finally a game character that takes its indices from a PlayerSkin.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/profile/player_skin.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/render/shape_renderer.h"
#include "games/hub_hunt/customization/character_customization_for_game.h"
#include "games/hub_hunt/customization/crew_catalog.h"
#include "games/hub_hunt/customization/customization.h"
#include "support/test_environment.h"

using namespace engine;
using hub::Customization;

namespace {

class CustomizationTest : public testsupport::EnvironmentTest {
protected:
    World world;

    // A part with `colours` colours over two renderers and `hats` hat objects.
    Customization Part(int colours, int hats) {
        Customization c;
        c.DisplayName = "Body";
        for (int i = 0; i < colours; ++i)
            c.Materials.push_back(Color{0.1f * static_cast<float>(i + 1), 0, 0, 1});
        // The two renderers are created even when there are no colours, so tests can check that
        // they stay untouched.
        for (int i = 0; i < 2; ++i)
            c.Renderers.push_back(
                world.CreateObject("Mesh" + std::to_string(i))->AddComponent<ShapeRenderer>());
        for (int i = 0; i < hats; ++i)
            c.SubObjects.push_back(world.CreateObject("Hat" + std::to_string(i)));
        return c;
    }
    // Gives one flag per hat in list order, so a test can compare the whole list and notice a
    // second hat left visible.
    static std::vector<bool> Shown(const Customization& c) {
        std::vector<bool> out;
        for (const auto& hat : c.SubObjects) out.push_back(hat->activeSelf());
        return out;
    }
};

TEST_F(CustomizationTest, ArrowsWrapAndRecoverFromIndicesOutsideTheList) {
    struct Row {
        int start;
        void (Customization::*op)();
        int expected;
    };
    // Four colours and four hats: the same wrap rule for both lists.
    const Row rows[] = {
        {3, &Customization::NextMaterial, 0},       {0, &Customization::PreviousMaterial, 3},
        {1, &Customization::NextMaterial, 2},       {2, &Customization::PreviousMaterial, 1},
        {99, &Customization::NextMaterial, 0},      {99, &Customization::PreviousMaterial, 3},
        {-5, &Customization::NextMaterial, 0},      {-5, &Customization::PreviousMaterial, 3},
        {3, &Customization::NextSubObject, 0},      {0, &Customization::PreviousSubObject, 3},
        {-1, &Customization::NextSubObject, 0},     {-1, &Customization::PreviousSubObject, 3},
        {99, &Customization::PreviousSubObject, 3}, {4, &Customization::NextSubObject, 0},
    };
    // Within the list an arrow moves by one and wraps at the ends. From an index outside the list,
    // Next goes to the first entry and Previous to the last, whichever side the index was on: both
    // 99 and -5 lead to 0 or 3. Each row gets a new part, so no earlier move can influence it.
    for (const Row& row : rows) {
        Customization c = Part(4, 4);
        c._materialIndex = row.start;
        c._subObjectIndex = row.start;
        (c.*row.op)();
        // Both indices start at the same value, so the row's method decides which of them, and
        // which visible result, has to be checked.
        bool material =
            row.op == &Customization::NextMaterial || row.op == &Customization::PreviousMaterial;
        int got = material ? c._materialIndex : c._subObjectIndex;
        EXPECT_EQ(got, row.expected) << "from " << row.start;
        if (material) {
            EXPECT_EQ(c.Renderers[0]->color, c.Materials[static_cast<std::size_t>(row.expected)]);
        } else {
            std::vector<bool> shown(4, false);
            shown[static_cast<std::size_t>(row.expected)] = true;
            EXPECT_EQ(Shown(c), shown);
        }
    }
}

TEST_F(CustomizationTest, ArrowsOnEmptyListsDoNothing) {
    Customization c = Part(0, 0);
    c._materialIndex = 0;
    c._subObjectIndex = 0;
    // Captures what is logged from here on. Empty lists must be skipped silently, without the
    // warning that a colour outside a filled list causes.
    LogCapture log;
    c.PreviousMaterial();
    c.NextMaterial();
    c.PreviousSubObject();
    c.NextSubObject();
    EXPECT_EQ(c._materialIndex, 0);
    EXPECT_EQ(c._subObjectIndex, 0);
    EXPECT_EQ(c.Renderers[0]->color, Color::white());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(CustomizationTest, TintReachesOnlyTheListedRenderersAndSkipsDestroyedOnes) {
    Customization c = Part(3, 0);
    ShapeRenderer* other = world.CreateObject("Other")->AddComponent<ShapeRenderer>();
    other->color = Color::green();
    // The list still has an entry for this renderer, but its object is gone. The update has to
    // pass over it and still tint the other one.
    DestroyImmediate(&c.Renderers[1]->gameObject());
    c._materialIndex = 2;
    c.UpdateRenderers();
    EXPECT_EQ(c.Renderers[0]->color, c.Materials[2]);
    EXPECT_EQ(other->color, Color::green());
}

TEST_F(CustomizationTest, AColourOutsideTheListLeavesTheLookAndLogs) {
    Customization c = Part(3, 0);
    c.Renderers[0]->color = Color::blue();
    // The two kinds of index differ when they are out of range: a wrong colour keeps the present
    // tint and logs a warning, while a wrong hat index hides all hats.
    c._materialIndex = 99;
    LogCapture log;
    c.UpdateRenderers();
    EXPECT_EQ(c.Renderers[0]->color, Color::blue());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "colour 99"));
}

TEST_F(CustomizationTest, AHatOutsideTheListHidesEveryHat) {
    Customization c = Part(1, 3);
    for (int index : {-1, 3, 40}) {
        // A visible hat is restored before each bad index; otherwise the later rounds would pass
        // simply because the hats were already hidden. The index 3 is one past the last hat.
        c._subObjectIndex = 1;
        c.UpdateSubObjects();
        ASSERT_EQ(Shown(c), (std::vector<bool>{false, true, false}));
        c._subObjectIndex = index;
        c.UpdateSubObjects();
        EXPECT_EQ(Shown(c), (std::vector<bool>{false, false, false})) << index;
    }
}

TEST(ColorText, ThreeDecimalsWithAPointInChannelOrder) {
    EXPECT_EQ(Customization::ColorText(Color::red()), "RGBA(1.000, 0.000, 0.000, 1.000)");
    // The third decimal is rounded, not cut: 0.0626 gives 0.063, and 209 / 255 = 0.8196 gives
    // 0.820.
    EXPECT_EQ(Customization::ColorText(Color{0.25f, 0.5f, 0.0626f, 0.3333f}),
              "RGBA(0.250, 0.500, 0.063, 0.333)");
    EXPECT_EQ(Customization::ColorText(Color::FromRGB(19, 46, 209)),
              "RGBA(0.075, 0.180, 0.820, 1.000)");
}

TEST_F(CustomizationTest, CatalogueFigureListsEveryColourAndHatAndShadesFollowTheBody) {
    GameObject* crew = world.CreateObject("Crew");
    hub::CrewFigure figure = hub::AddCustomizableCrewmember(*crew, 1.5f);
    ASSERT_GE(hub::CrewColors().size(), 8u);
    ASSERT_GE(hub::CrewHats().size(), 6u);
    EXPECT_EQ(figure.body.Materials.size(), hub::CrewColors().size());
    ASSERT_EQ(figure.hats.SubObjects.size(), hub::CrewHats().size());
    // The order matters as well as the count, because a hat is chosen by its position in the list.
    for (std::size_t i = 0; i < hub::CrewHats().size(); ++i)
        EXPECT_EQ(figure.hats.SubObjects[i]->name(), hub::CrewHats()[i].name);
    // Prices sit in separate lists, so adding a colour or hat to the catalogue also needs a price.
    EXPECT_EQ(hub::CrewColorPrices().size(), hub::CrewColors().size());
    EXPECT_EQ(hub::CrewHatPrices().size(), hub::CrewHats().size());

    figure.body._materialIndex = 1;
    figure.body.UpdateRenderers();
    // A frame passes before the comparison, so the backpack has had its chance to take on the
    // body's colour, darkened by the factor 0.72.
    world.Step(0.02);
    EXPECT_EQ(figure.parts.body->color, hub::CrewColors()[1].color);
    EXPECT_EQ(figure.parts.backpack->color, core::Looks::Shade(hub::CrewColors()[1].color, 0.72f));
}

TEST_F(CustomizationTest, GameCharacterWearsTheWornLookWhenCreated) {
    core::PlayerSkin skin;
    skin.CurrentMaterial = 2;
    skin.CurrentHat = 1;
    Customization body = Part(3, 0);
    Customization hats = Part(0, 3);
    auto* dressed =
        world.CreateObject("Player")->AddComponentWith<hub::CharacterCustomizationForGame>(
            [&](hub::CharacterCustomizationForGame& c) {
                // The order carries meaning: the first entry has the colours and the second the
                // hats. Each has an empty list for the other choice, so the skin's colour 2 and
                // hat 1 can be checked separately.
                c.Customizations = {body, hats};
                c._currentSkin = &skin;
            });
    // No frame is stepped before this check: the look must be on as soon as the component has been
    // created.
    EXPECT_EQ(dressed->Customizations[0].Renderers[0]->color, body.Materials[2]);
    EXPECT_EQ(Shown(dressed->Customizations[1]), (std::vector<bool>{false, true, false}));
}

}  // namespace
