/*
 * Checks how sprites looked up by name turn into draw items, both for SpriteRenderers in the world
 * and for Images on a canvas. The tests register sprites in SpriteTable, create objects that refer
 * to them by name, build a DrawList with RenderPass::Build and then find items by object name and
 * shape. SpriteTable is static state shared by the tests, so the fixture's constructor adds the
 * crate again before each one, and a test that replaces the entry changes what later lookups see.
 * Bounds are read straight from the sprite or renderer, with no draw list.
 */
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_table.h"
#include "render_fixture.h"

namespace rendertest {
namespace {

// 180 pixels show 2 x `size` units: 18 pixels a unit with the camera's size 5.
constexpr float kPpu = 18;

const Color kCrate = Color::FromRGB(200, 120, 40);

// Width and height differ so that swapped axes show up in the size checks, and the label makes the
// sprite yield a text item beside its shape.
Sprite Crate() {
    Sprite s;
    s.name = "Crate";
    s.size = {2, 1};
    s.color = kCrate;
    s.shape = SpriteShape::Rounded;
    s.label = "7";
    s.labelColor = Color::black();
    return s;
}

class SpriteTest : public RenderTest {
protected:
    SpriteTest() {
        // The sprite has to be in the table before a draw list is built, since renderers hold just
        // its name.
        SpriteTable::Add(Crate());
        MakeCamera({0, 0, -10});
    }

    SpriteRenderer* MakeSprite(const std::string& name, const std::string& sprite,
                               Vector3 position = {}) {
        GameObject* go = world.CreateObject(name);
        go->transform().localPosition = position;
        return SpriteRenderer::Add(*go, sprite);
    }
};

TEST_F(SpriteTest, ARendererDrawsItsSpritesSizeCutTintedColourAndLabel) {
    SpriteRenderer* crate = MakeSprite("Box", "crate", {1, 2, 0});  // names without case
    // The white tint leaves red, green and blue as they are; its alpha of 0.5 comes through in the
    // item's colour.
    crate->color = Color{1, 1, 1, 0.5f};
    crate->sortingOrder = 4;
    MakeSprite("Nothing", "NoSuchPicture");

    DrawList list = RenderPass::Build(world);
    const DrawItem* box = list.Find("Box", DrawShape::Rectangle);
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size.x, 2 * kPpu, 1e-3);
    EXPECT_NEAR(box->size.y, 1 * kPpu, 1e-3);
    // The camera looks at the origin, which lands on pixel (160, 90). The object at (1, 2) is
    // therefore drawn at (160 + 18, 90 + 36) = (178, 126).
    EXPECT_NEAR(box->center.x, 160 + kPpu, 1e-3);
    EXPECT_NEAR(box->center.y, 90 + 2 * kPpu, 1e-3);
    EXPECT_NEAR(box->cornerRadius, 0.2f * kPpu, 1e-3);
    EXPECT_EQ(box->color, (Color{kCrate.r, kCrate.g, kCrate.b, 0.5f}));
    EXPECT_EQ(box->sortingOrder, 4);
    const DrawItem* label = list.Find("Box", DrawShape::Text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text.text, "7");
    EXPECT_EQ(label->color, Color::black());
    EXPECT_EQ(list.Find("Nothing"), nullptr) << "a name with no sprite draws nothing";

    // Each cut draws as its shape; a change shows in the next list.
    struct Cut {
        SpriteShape shape;
        DrawShape drawn;
        bool rounded;
    };
    for (Cut cut : {Cut{SpriteShape::Rectangle, DrawShape::Rectangle, false},
                    Cut{SpriteShape::Ellipse, DrawShape::Ellipse, false},
                    Cut{SpriteShape::Capsule, DrawShape::Capsule, false}}) {
        Sprite s = Crate();
        s.shape = cut.shape;
        // Without a label the object has just its shape item, so the lookup below can leave out
        // the shape.
        s.label.clear();
        // Adding under the same name replaces the entry. The renderer made above picks up the new
        // shape by name at the next build.
        SpriteTable::Add(s);
        const DrawList drawn = RenderPass::Build(world);
        const DrawItem* item = drawn.Find("Box");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shape, cut.drawn);
        EXPECT_EQ(item->cornerRadius > 0, cut.rounded);
    }
}

TEST_F(SpriteTest, BoundsFollowTheTransformInBothProjections) {
    const Bounds own = SpriteTable::Find("Crate")->bounds();
    EXPECT_EQ(own.size(), (Vector3{2, 1, 0}));
    EXPECT_EQ(own.center(), Vector3{});

    SpriteRenderer* crate = MakeSprite("Box", "Crate", {3, 4, 5});
    crate->transform().localScale = {2, 3, 1};
    // Scaling gives 2 x 2 = 4 by 1 x 3 = 3, and the quarter turn swaps them, so the box is 3 wide
    // and 4 high.
    crate->transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn in the plane
    Bounds b = crate->bounds();
    EXPECT_NEAR(b.size().x, 3, 1e-4);
    EXPECT_NEAR(b.size().y, 4, 1e-4);
    EXPECT_NEAR(b.size().z, 0, 1e-4);
    EXPECT_NEAR(b.center().x, 3, 1e-4);
    EXPECT_NEAR(b.center().y, 4, 1e-4);

    // Seen from above the picture lies over x and z.
    SetProjection(world, Projection::TopDown3D);
    crate->transform().localRotation = Quaternion();
    b = crate->bounds();
    EXPECT_NEAR(b.size().x, 4, 1e-4);
    EXPECT_NEAR(b.size().y, 0, 1e-4);
    // Depth is the sprite's height 1 times the z scale 1; the y scale of 3 has no part in it here.
    EXPECT_NEAR(b.size().z, 1, 1e-4);

    crate->sprite = "missing";
    b = crate->bounds();
    EXPECT_EQ(b.size(), Vector3{});
    // With no sprite to measure, the bounds shrink to a point at the object's position.
    EXPECT_EQ(b.center(), (Vector3{3, 4, 5}));
}

TEST_F(SpriteTest, ImagesTakeTheirLookFromTheSameTable) {
    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto image = [&](const std::string& name, const std::string& sprite, Color color) {
        GameObject* go = world.CreateObject(name, &canvasObject->transform());
        RectTransform& rt = UiLayout::EnsureRectTransform(*go);
        // Both anchors coincide, so sizeDelta is the full size of the image, 100 by 40.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = {100, 40};
        Image* img = go->AddComponent<Image>();
        img->sprite = sprite;
        img->color = color;
        return img;
    };
    image("Crate", "Crate", Color{0.5f, 1, 1, 1});
    image("SmallKnob", "KnobSmall", Color::white());  // a keyword of the built-in "knob"
    // Unlike a SpriteRenderer, an Image whose sprite is unknown still draws: a plain rectangle in
    // its own colour.
    image("Plain", "Unknown", Color::red());
    SpriteTable::Add({"Badge", {1, 1}, Color::green(), SpriteShape::Ellipse, "", Color::white()});
    // "GoldMedal" is no sprite's name, but it contains this keyword in another case and so
    // resolves to the badge.
    SpriteTable::Keyword("medal", "Badge");
    image("Medal", "GoldMedal", Color::white());

    DrawList list = RenderPass::Build(world);
    const DrawItem* crate = list.Find("Crate", DrawShape::Rectangle);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->space, DrawSpace::Ui);
    // Tint and sprite colour multiply per channel, so just the red is halved.
    EXPECT_EQ(crate->color, (Color{kCrate.r * 0.5f, kCrate.g, kCrate.b, 1}));
    EXPECT_GT(crate->cornerRadius, 0);
    const DrawItem* label = list.Find("Crate", DrawShape::Text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text.text, "7");
    ASSERT_NE(list.Find("SmallKnob"), nullptr);
    EXPECT_EQ(list.Find("SmallKnob")->shape, DrawShape::Ellipse);
    ASSERT_NE(list.Find("Plain"), nullptr);
    EXPECT_EQ(list.Find("Plain")->shape, DrawShape::Rectangle);
    EXPECT_EQ(list.Find("Plain")->color, Color::red());
    ASSERT_NE(list.Find("Medal"), nullptr);
    EXPECT_EQ(list.Find("Medal")->color, Color::green());

    // Reset drops added sprites and keywords but keeps the built-in ones, hence "Knob" survives
    // while "GoldMedal" no longer resolves.
    SpriteTable::Reset();
    EXPECT_FALSE(SpriteTable::Has("Crate"));
    EXPECT_TRUE(SpriteTable::Has("Knob"));
    EXPECT_EQ(SpriteTable::Find("GoldMedal"), nullptr);
}

}  // namespace
}  // namespace rendertest
