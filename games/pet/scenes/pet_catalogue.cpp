/*
 * Builds the catalogue of things the pet can wear at a figure height of `h`: three pages of shop
 * items, the groups of items that exclude one another, and one outfit entry per page. An item
 * pairs its shop data with a build function, which is only stored here and draws the look when it
 * is called on an object. Pages, exclusion groups and outfit entries refer to the same shared
 * items, so a change made through one of them shows in the others.
 */
#include "games/pet/scenes/pet_catalogue.h"

#include <string>

#include "core/looks/looks.h"
#include "engine/render/shape_renderer.h"
#include "games/pet/outfit/clothes_pf.h"

namespace pet::pet_catalogue {

using namespace engine;

namespace {

constexpr int kWornOrder = 20;  // over the pet's own shapes

// `look` becomes the build function of the item's template, which carries the item's own name.
// `position` stays zero for looks that place themselves, such as the hats, which get the pet's
// height instead.
ItemRef Item(std::string name, Color color, int price, bool onlyCode,
             std::function<void(GameObject&)> look, Vector3 position = {}) {
    auto item = std::make_shared<ItemShopSO>();
    item->Name = name;
    item->Color = color;
    item->Price = price;
    item->OnlyCode = onlyCode;
    item->Position = position;
    item->Template = {name, std::move(look)};
    return item;
}

// Captures by value because the returned function outlives this call and `Make`; references to the
// arguments would dangle by the time it runs.
auto Hat(core::Looks::HatStyle style, Color color, float h) {
    return
        [style, color, h](GameObject& go) { core::Looks::AddHat(go, style, color, h, kWornOrder); };
}

auto Shape(ShapeKind kind, Vector2 size, Color color, Vector2 offset = {}, float corner = 0) {
    return [=](GameObject& go) {
        ShapeRenderer::Add(go, kind, size, color, kWornOrder, offset, corner);
    };
}

// `OnValidate` runs after the items are moved in, so it sees the filled page. A page put together
// without this helper would miss that call.
PageSO Page(std::string name, TypePage type, std::vector<ItemRef> items) {
    PageSO page{std::move(name), type, std::move(items)};
    page.OnValidate();
    return page;
}

}  // namespace

// Most shapes are sized and placed as fractions of `h`: with h = 2 the scarf is 0.84 by 0.2 and
// sits 0.16 above the middle. Items that only a code unlocks have a price of 0.
Catalogue Make(float h) {
    using Hats = core::Looks::HatStyle;
    const Color navy = Color::FromRGB(40, 60, 140);
    // Clothes sit on the body's middle; the jacket itself is the pet's jacket body.
    PageSO clothes = Page(
        "Clothes", TypePage::Clothes,
        {Item("Jacket", navy, 60, false,
              [](GameObject& go) {
                  // This type must equal the one set on the jacket body's `ItemClothesType` in the
                  // shop scene. The item itself draws no shape.
                  go.AddComponentWith<ClothesPf>(
                      [](ClothesPf& c) { c._clothesType = ClothesType::type1; });
              }),
         Item("Scarf", Color::FromRGB(230, 60, 60), 25, false,
              Shape(ShapeKind::Capsule, {0.42f * h, 0.1f * h}, Color::FromRGB(230, 60, 60)),
              {0, 0.08f * h, 0}),
         Item("Bow tie", Color::FromRGB(250, 200, 40), 20, false,
              Shape(ShapeKind::Polygon, {1, 1}, Color::FromRGB(250, 200, 40)), {0, 0.08f * h, 0}),
         Item("Belt", Color::FromRGB(110, 70, 40), 35, false,
              Shape(ShapeKind::Rectangle, {0.46f * h, 0.06f * h}, Color::FromRGB(110, 70, 40)),
              {0, -0.12f * h, 0}),
         Item("Star suit", Color::FromRGB(250, 230, 120), 0, true,
              Shape(ShapeKind::Circle, {0.16f * h, 0.16f * h}, Color::FromRGB(250, 230, 120)),
              {0.08f * h, -0.02f * h, 0}),
         Item("Medal", Color::FromRGB(230, 180, 60), 0, true,
              Shape(ShapeKind::Circle, {0.1f * h, 0.1f * h}, Color::FromRGB(230, 180, 60)),
              {-0.1f * h, 0.02f * h, 0})});
    // The bow tie is two triangles meeting in the middle.
    clothes.ItempPage[2]->Template.build = [](GameObject& go) {
        // The function is replaced through the shared item at index 2, so the bow tie must stay
        // third in its page. With s = 0.07 each wing is 0.21 long and 0.21 high at its outer edge,
        // which makes the tie 0.42 wide.
        const float s = 0.07f;
        auto* left = ShapeRenderer::Add(go, ShapeKind::Polygon, {1, 1},
                                        Color::FromRGB(250, 200, 40), kWornOrder);
        left->points = {{0, 0}, {-3 * s, 1.5f * s}, {-3 * s, -1.5f * s}};
        auto* right = ShapeRenderer::Add(go, ShapeKind::Polygon, {1, 1},
                                         Color::FromRGB(250, 200, 40), kWornOrder);
        right->points = {{0, 0}, {3 * s, -1.5f * s}, {3 * s, 1.5f * s}};
    };
    PageSO hair = Page("Hairstyles", TypePage::Hairstyles,
                       {Item("Red cap", Color::FromRGB(220, 50, 50), 30, false,
                             Hat(Hats::Cap, Color::FromRGB(220, 50, 50), h)),
                        Item("Beanie", Color::FromRGB(60, 160, 90), 35, false,
                             Hat(Hats::Beanie, Color::FromRGB(60, 160, 90), h)),
                        Item("Top hat", Color::FromRGB(40, 40, 50), 60, false,
                             Hat(Hats::TopHat, Color::FromRGB(40, 40, 50), h)),
                        Item("Party hat", Color::FromRGB(200, 90, 220), 45, false,
                             Hat(Hats::PartyHat, Color::FromRGB(200, 90, 220), h)),
                        Item("Crown", Color::FromRGB(250, 200, 40), 120, false,
                             Hat(Hats::Crown, Color::FromRGB(250, 200, 40), h)),
                        Item("Silver crown", Color::FromRGB(200, 210, 225), 0, true,
                             Hat(Hats::Crown, Color::FromRGB(200, 210, 225), h))});
    PageSO accessories = Page(
        "Accessories", TypePage::Accessories,
        {Item("Glasses", Color::FromRGB(30, 30, 30), 30, false,
              Shape(ShapeKind::Rectangle, {0.5f * h, 0.05f * h}, Color::FromRGB(30, 30, 30)),
              {0.12f * h, 0.2f * h, 0}),
         Item("Backpack patch", Color::FromRGB(90, 200, 220), 20, false,
              Shape(ShapeKind::Circle, {0.12f * h, 0.12f * h}, Color::FromRGB(90, 200, 220)),
              {-0.3f * h, -0.05f * h, 0}),
         Item("Antenna", Color::FromRGB(160, 160, 170), 25, false,
              Shape(ShapeKind::Rectangle, {0.03f * h, 0.3f * h}, Color::FromRGB(160, 160, 170)),
              {0, 0.6f * h, 0}),
         Item("Flower", Color::FromRGB(250, 120, 170), 40, false,
              Shape(ShapeKind::Circle, {0.14f * h, 0.14f * h}, Color::FromRGB(250, 120, 170)),
              {-0.18f * h, 0.3f * h, 0}),
         Item("Halo", Color::FromRGB(255, 240, 150), 0, true,
              Shape(ShapeKind::Capsule, {0.5f * h, 0.08f * h}, Color::FromRGB(255, 240, 150)),
              {0, 0.62f * h, 0})});

    Catalogue c;
    c.shop = std::make_shared<ShopSO>();
    c.shop->PagesSO = {clothes, hair, accessories};
    // Indices count from 0 and must lie inside the page's item list. The group stores references
    // to the page's items, not new ones.
    auto pick = [](const PageSO& page, std::initializer_list<int> indices) {
        ExclusionSO group{page.PageType, {}};
        for (int i : indices)
            group.ItemShopSO.push_back(page.ItempPage[static_cast<std::size_t>(i)]);
        return group;
    };
    // By position these are jacket and star suit, scarf and bow tie, all six hair items, and
    // antenna and halo. The last pair would overlap: the antenna runs from 0.45h to 0.75h and the
    // halo is centred at 0.62h. Adding or moving an item inside a page shifts these indices.
    c.exclusions = {pick(clothes, {0, 4}), pick(clothes, {1, 2}), pick(hair, {0, 1, 2, 3, 4, 5}),
                    pick(accessories, {2, 4})};
    for (const PageSO& page : c.shop->PagesSO) c.outfits.push_back({page.PageType, page.ItempPage});
    return c;
}

}  // namespace pet::pet_catalogue
