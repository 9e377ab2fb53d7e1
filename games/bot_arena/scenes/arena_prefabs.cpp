/*
 * Draws the arena's templates from plain shapes and offers them as prefabs, each a name with a
 * function that fills an object. Making a list builds no objects; the functions run later, so they
 * carry their index, row or colours as copies. A fighter is a tree of named children, and its
 * Controll component is given the body, the hats and the knife while the tree is being built.
 * Hats, colours and drawing orders are shared between the fighter and the separate templates, so a
 * change to one of them shows in several places.
 */
#include "games/bot_arena/scenes/arena_prefabs.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/bot_arena/drops/box_air.h"
#include "games/bot_arena/drops/refresh_killer.h"
#include "games/bot_arena/drops/refresh_slash.h"
#include "games/bot_arena/drops/respawn.h"
#include "games/bot_arena/effects/rotate.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/scenes/fade_away.h"
#include "games/bot_arena/shop/on_hat_icon.h"
#include "games/bot_arena/view/mini_map_pic.h"
#include "games/bot_arena/view/name_move_to_hero.h"

namespace bot_arena::prefabs {

using namespace engine;
namespace arena = Minigames::Skarnvale::Scripts;

namespace {

// Drawing orders, bottom to top.
constexpr int kGround = 2;
// The values between these are in use too: pickup squares and the dash trail draw at 3, pickup
// letters at 4, jetpack tanks at 5, hats and effects at 8, weapons at 9, the shield at 10 and the
// parachute at 13. Check them before moving a constant.
constexpr int kRing = 4;
constexpr int kBody = kBodyOrder;
constexpr int kOnBody = kOnBodyOrder;
constexpr int kBars = 9;
constexpr int kDrop = 12;

// Without `local` the child sits at its parent's origin; many pieces stay there and are moved by
// the offset of their shape instead.
GameObject* Child(GameObject& parent, const std::string& name, Vector3 local = {}) {
    GameObject* go = parent.scene().CreateObject(name, &parent.transform());
    go->transform().localPosition = local;
    return go;
}

// Returns the renderer so that the caller can add an outline, rounded corners or points. It may be
// called more than once on an object, as the jetpack's two tanks and the speed streaks do.
ShapeRenderer* Shape(GameObject& go, ShapeKind kind, Vector2 size, Color color, int order,
                     Vector2 offset = {}) {
    return ShapeRenderer::Add(go, kind, size, color, order, offset);
}

// Builds the controller on the first call and shares it between all fighters. That works because
// the clips keep no state: they write to the object they are given.
std::shared_ptr<const AnimatorController> SkinController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Fighter";
        c->AddBool("Run").AddBool("Attack").AddBool("Stun");
        AnimationClip idle("Idle", 1, true);
        // Idle sets the scale back to one, since Run and Stun may leave the skin stretched when
        // they end.
        idle.sample = [](GameObject& go, float, float) { go.transform().localScale = {1, 1, 1}; };
        AnimationClip run("Run", 0.4f, true);
        run.sample = [](GameObject& go, float time, float) {
            // Over the clip's 0.4 seconds the sine runs through exactly one full wave, so the loop
            // has no jump. Width and depth always add up to 2: at a width of 1.06 the depth is
            // 0.94.
            const float s = 1 + 0.06f * std::sin(time * Mathf::PI * 5);
            go.transform().localScale = {s, 1, 2 - s};
        };
        AnimationClip stun("Stun", 0.3f, true);
        stun.sample = [](GameObject& go, float time, float) {
            // The width trembles between 0.9 and 1.1, about six times a second.
            go.transform().localScale = {1 + 0.1f * std::sin(time * 40), 1, 1};
        };
        c->AddState("Idle", std::move(idle))
            .AddTransition("Run")
            .AddCondition(AnimatorCondition::Bool("Run", true));
        c->AddState("Run", std::move(run))
            .AddTransition("Idle")
            .AddCondition(AnimatorCondition::Bool("Run", false));
        c->AddState("Stun", std::move(stun))
            .AddTransition("Idle")
            .AddCondition(AnimatorCondition::Bool("Stun", false));
        // Stun can cut in from any state but leaves through Idle alone. A fighter still running
        // when it ends passes through Idle, whose own transition then leads on to Run.
        c->AddAnyStateTransition("Stun").AddCondition(AnimatorCondition::Bool("Stun", true));
        c->defaultState = "Idle";
        return c;
    }();
    return controller;
}

// The hat `index` drawn on `go` (above the disc, up the picture).
constexpr Color kHatColors[kHats] = {Color::FromRGB(60, 60, 70), Color::FromRGB(230, 190, 40),
                                     Color::FromRGB(220, 60, 120), Color::FromRGB(80, 200, 230)};
// Names, colours and the cases of DrawHat share one index. A further hat needs an entry in each
// and a higher kHats.
constexpr const char* kHatNames[kHats] = {"Cap", "Crown", "Bow", "Halo"};

// Used both for the hats a fighter wears and for the separate hat templates. An index other than
// 0, 1 or 2 draws the halo.
void DrawHat(GameObject& go, int index) {
    const Color* colors = kHatColors;
    switch (index) {
        case 0:  // a cap
            Shape(go, ShapeKind::Rectangle, {0.7f, 0.25f}, colors[0], kOnBody + 1, {0, 0.35f});
            break;
        case 1: {  // a crown
            auto* crown =
                Shape(go, ShapeKind::Polygon, {0.7f, 0.4f}, colors[1], kOnBody + 1, {0, 0.35f});
            // The outline goes along the base from left to right and back over the top, where the
            // two notches at 0.02 separate the peaks at 0.2, 0.22 and 0.2.
            crown->points = {{-0.35f, -0.15f}, {0.35f, -0.15f}, {0.35f, 0.2f}, {0.17f, 0.02f},
                             {0, 0.22f},       {-0.17f, 0.02f}, {-0.35f, 0.2f}};
            break;
        }
        case 2:  // a bow
            Shape(go, ShapeKind::Circle, {0.35f, 0.35f}, colors[2], kOnBody + 1, {0.25f, 0.35f});
            break;
        default:  // a halo
            Shape(go, ShapeKind::Capsule, {0.75f, 0.18f}, colors[3], kOnBody + 1, {0, 0.55f});
            break;
    }
}

// A bar above a holder: the holder follows the fighter, the bar's length shows a share.
template <class Bar>
void AddBar(GameObject& fighter, const std::string& holderName, Color color, float z) {
    GameObject* holder = Child(fighter, holderName);
    GameObject* bar = Child(*holder, "bar");
    // The distance goes into the shape's offset and the bar's transform stays at the holder's
    // origin, so scaling the bar along x changes its length without moving it.
    Shape(*bar, ShapeKind::Rectangle, {1.2f, 0.14f}, color, kBars, {0, z});
    bar->AddComponent<Bar>();
}

// Shared by all pickups, which differ here in letter and colour alone.
void BuildItem(GameObject& go, const std::string& letter, Color color) {
    go.SetTag("Item");
    go.AddComponentWith<BoxCollider>([](BoxCollider& c) {
        // As a trigger the box reports a touch without blocking the fighter. It reaches from the
        // ground to a height of 2, just like the fighter's capsule.
        c.isTrigger = true;
        c.size = {1.2f, 2, 1.2f};
        c.center = {0, 1, 0};
    });
    auto* square = Shape(go, ShapeKind::Rectangle, {1, 1}, color, kGround + 1);
    square->cornerRadius = 0.15f;
    square->outlineWidth = 0.06f;
    square->outlineColor = Color::FromRGB(30, 30, 40);
    GameObject* label = Child(go, "letter");
    label->AddComponentWith<TextMesh>([&](TextMesh& t) {
        t.text = letter;
        t.characterSize = 0.7f;
        t.color = Color::white();
        t.fontStyle = FontStyle::Bold;
        t.sortingOrder = kGround + 2;
    });
}

// The hit sphere is centred 0.6 of the reach ahead of the hand. For the knife's reach of 100 it
// runs from 40 behind the hand to 160 ahead of it, well past the drawn length of 75.
void BuildWeaponModel(GameObject& go, Vector2 size, Color color, float reach) {
    // Drawn and reaching in the model's own units: the fighter scales it down.
    Shape(go, ShapeKind::Rectangle, size, color, kOnBody + 2, {0, size.y / 2});
    go.AddComponentWith<SphereCollider>([&](SphereCollider& c) {
        c.isTrigger = true;
        c.radius = reach;
        c.center = {0, 0, reach * 0.6f};
    });
}

// Two tanks on the fighter's back, in the model's own units like the weapons; the model sits
// on the hand, so the tanks are drawn back from it to the middle of the fighter's back.
void BuildJetpack(GameObject& go) {
    // The middle of the pair lies at -22.5. The hand is 0.45 right of the fighter's middle, so the
    // two cancel out when one model unit measures 0.02.
    for (float x : {-8.5f, -36.5f}) {
        auto* tank = Shape(go, ShapeKind::Capsule, {18, 34}, Color::FromRGB(150, 70, 200),
                           kBody - 1, {x, -35});
        tank->outlineWidth = 3;
    }
}

// The circle draws above the body and the visor but below the two bars, which stay readable
// through a puff.
void BuildEffect(GameObject& go, Color color, float size, float lifetime) {
    Shape(go, ShapeKind::Circle, {size, size}, color, kBars - 1);
    go.AddComponentWith<FadeAway>([&](FadeAway& f) { f.lifetime = lifetime; });
}

}  // namespace

// The order matters: a fighter's _materialIndex and its Icon colour both count into this list.
const std::vector<Color>& FighterColors() {
    static const std::vector<Color> colors = {
        Color::FromRGB(214, 40, 40),   Color::FromRGB(40, 90, 220),  Color::FromRGB(40, 160, 70),
        Color::FromRGB(240, 140, 30),  Color::FromRGB(240, 220, 60), Color::FromRGB(150, 70, 200),
        Color::FromRGB(240, 120, 180), Color::FromRGB(90, 220, 230), Color::FromRGB(110, 70, 40),
        Color::FromRGB(240, 240, 240), Color::FromRGB(60, 60, 70),   Color::FromRGB(120, 230, 90)};
    return colors;
}

// The index must stay small, as it is now with 0 to 3. The visor loses 0.05 of width per step and
// would vanish at 11, and the attack delay would reach zero at 12.
void BuildFighter(GameObject& go, int index, bool labelled) {
    go.SetTag("Player");
    go.AddComponentWith<Rigidbody>([](Rigidbody& b) { b.drag = 4; });
    go.AddComponentWith<CapsuleCollider>([](CapsuleCollider& c) {
        // Half the height of 2 equals the centre's height of 1, so the capsule stands on the
        // ground at the object's origin.
        c.radius = 0.5f;
        c.height = 2;
        c.center = {0, 1, 0};
    });
    auto* fighter = go.AddComponentWith<arena::Controll>([&](arena::Controll& c) {
        // Template 0 gets a delay of 1.2 and a move of 0.25, template 3 a delay of 0.9 and a move
        // of 0.34.
        c.attackDelay = 1.2f - 0.1f * static_cast<float>(index);
        c.attackMoveMax = 0.25f + 0.03f * static_cast<float>(index);
        // Starts at the full value and has to be set after the maximum.
        c.attackMove = c.attackMoveMax;
        // The same colour that _materialIndex picks below, wrapped round so that the lookup stays
        // inside the list.
        c.Icon = FighterColors()[static_cast<std::size_t>(index) % FighterColors().size()];
        c.jetpackPlayer = {"Jetpack", BuildJetpack};
    });

    GameObject* ring = Child(go, "downCircle");
    // Wider than the body by 0.225 on each side, so a rim of the ring shows around the disc.
    Shape(*ring, ShapeKind::Circle, {1.45f, 1.45f}, Color::white(), kRing);
    GameObject* way = Child(go, "wayCircle");
    auto* wayShape = Shape(*way, ShapeKind::Circle, {2.2f, 2.2f}, Color::clear(), kGround);
    wayShape->outlineWidth = 0.08f;
    wayShape->outlineColor = Color::FromRGB(255, 255, 255, 150);

    GameObject* skin = Child(go, "skin");
    // The clips scale the skin, so the hats, the arm and the knife below it pulse along, while the
    // visor, the bars and the name hang on the fighter and keep their size.
    skin->AddComponent<Animator>()->runtimeAnimatorController = SkinController();
    // Drawn in the first colour whatever the index is; the template's own choice is just recorded
    // in _materialIndex.
    auto* body = Shape(*skin, ShapeKind::Circle, {1, 1}, FighterColors()[0], kBody);
    body->outlineWidth = 0.07f;
    fighter->_skins.DisplayName = "Body";
    fighter->_skins.Renderers.emplace_back(body);
    fighter->_skins.Materials = FighterColors();
    fighter->_skins._materialIndex = index;
    fighter->_hats.DisplayName = "Hat";
    GameObject* hats = Child(*skin, "hats");
    for (int h = 0; h < kHats; ++h) {
        GameObject* hat = Child(*hats, "hat" + std::to_string(h));
        DrawHat(*hat, h);
        // All hats start hidden. They enter SubObjects in the order of their index, so a position
        // there means the same hat as in kHatNames.
        hat->SetActive(false);
        fighter->_hats.SubObjects.emplace_back(hat);
    }
    // The hand four levels below the fighter holds the knife and the other weapons' models.
    GameObject* arm = Child(*skin, "arm");
    GameObject* hand = Child(*arm, "hand", {0.45f, 0, 0.2f});
    GameObject* knife = Child(*hand, "weapon");
    // The offset of half the blade's length places the handle end on the origin, the point the
    // slash turns about.
    Shape(*knife, ShapeKind::Rectangle, {0.12f, 0.6f}, Color::FromRGB(200, 205, 215), kOnBody + 2,
          {0, 0.3f});
    auto* swing = knife->AddComponent<Animation>();
    // Otherwise the knife would swing once as soon as the fighter appears.
    swing->playAutomatically = false;
    AnimationClip slash("Slash", 0.2f);
    slash.sample = [](GameObject& k, float time, float) {
        // Sweeps 120 degrees: -60 at the start, 0 after 0.1 seconds and 60 at the end of the 0.2
        // second clip.
        k.transform().SetLocalEulerAngles({0, -60 + 600 * time, 0});
    };
    swing->AddClip(std::move(slash));
    fighter->weapon = knife;

    GameObject* visor = Child(go, "texture");
    // Template 0 has a visor 0.55 wide, template 3 one of 0.4.
    Shape(*visor, ShapeKind::Capsule, {0.55f - 0.05f * static_cast<float>(index), 0.28f},
          Color::FromRGB(170, 220, 240), kOnBody, {0, 0.18f});
    GameObject* dead = Child(go, "deadAnim");
    Shape(*dead, ShapeKind::Capsule, {1.1f, 0.5f}, Color::FromRGB(90, 90, 100), kBody);
    GameObject* fast = Child(go, "effect_speed");
    // Both streaks sit on one object, so switching it on or off affects the pair.
    Shape(*fast, ShapeKind::Capsule, {0.2f, 0.9f}, Color::FromRGB(255, 230, 80, 200), kRing,
          {-0.5f, -0.4f});
    Shape(*fast, ShapeKind::Capsule, {0.2f, 0.9f}, Color::FromRGB(255, 230, 80, 200), kRing,
          {0.5f, -0.4f});
    GameObject* slashTrail = Child(go, "effect_slash");
    slashTrail->AddComponentWith<TrailRenderer>([](TrailRenderer& t) {
        t.time = 0.35f;
        t.width = 0.8f;
        t.color = Color::FromRGB(255, 255, 255, 170);
        t.sortingOrder = kRing - 1;
    });
    GameObject* shield = Child(go, "shieldEffect");
    // The low alpha keeps the fighter visible through the bubble, which draws above the weapons.
    auto* bubble = Shape(*shield, ShapeKind::Circle, {1.9f, 1.9f}, Color::FromRGB(90, 200, 255, 70),
                         kOnBody + 3);
    bubble->outlineWidth = 0.07f;
    bubble->outlineColor = Color::FromRGB(90, 200, 255, 220);

    if (labelled) {
        GameObject* label = Child(go, "playerName");
        label->AddComponent<arena::Other::NameMoveToHero>();
        GameObject* text = Child(*label, "name", {0, 0, 1.15f});
        // The text is left empty here and has to be filled in once the fighter has a name.
        text->AddComponentWith<TextMesh>([](TextMesh& t) {
            t.characterSize = 0.45f;
            t.color = Color::FromRGB(30, 30, 40);
            t.sortingOrder = kBars;
        });
    }
    // The bars are 0.14 thick and 0.2 apart, which leaves a gap of 0.06 between them.
    AddBar<arena::RefreshSlash>(go, "RefreshSlash", Color::FromRGB(60, 140, 240), -0.95f);
    AddBar<arena::RefreshKiller>(go, "RefreshKiller", Color::FromRGB(230, 40, 40), -1.15f);
}

std::vector<Prefab> Fighters() {
    std::vector<Prefab> out;
    for (int i = 0; i < kFighterTemplates; ++i)
        out.push_back(
            {"Fighter" + std::to_string(i), [i](GameObject& go) { BuildFighter(go, i); }});
    return out;
}

std::vector<Prefab> Hats() {
    std::vector<Prefab> out;
    for (int i = 0; i < kHats; ++i)
        out.push_back(
            {"Hat" + std::to_string(i), [i](GameObject& go) {
                 DrawHat(go, i);
                 go.AddComponent<arena::Other::OnHatIcon>()->icon = {kHatColors[i], kHatNames[i]};
             }});
    return out;
}

std::vector<Prefab> Items() {
    struct Row {
        const char* name;
        const char* letter;
        Color color;
    };
    const Row rows[] = {
        {"Knife", "K", Color::FromRGB(200, 50, 50)},
        {"Shotgun", "G", Color::FromRGB(150, 90, 40)},
        {"Flamegun", "F", Color::FromRGB(240, 120, 20)},
        {"Sawchain", "C", Color::FromRGB(110, 110, 120)},
        {"Speed", "S", Color::FromRGB(230, 190, 30)},
        {"Cam", "V", Color::FromRGB(60, 160, 90)},
        {"Shield", "O", Color::FromRGB(60, 150, 230)},
        {"Jetpack", "J", Color::FromRGB(150, 70, 200)},
    };
    std::vector<Prefab> out;
    for (const Row& row : rows)
        out.push_back({row.name, [row](GameObject& go) { BuildItem(go, row.letter, row.color); }});
    return out;
}

// In each model the reach is greater than the drawn length, for instance 330 against 160 for the
// flamegun, so hits land beyond the picture.
std::vector<Prefab> WeaponSkins() {
    return {
        {"KnifeModel",
         [](GameObject& go) {
             BuildWeaponModel(go, {15, 75}, Color::white(), 100);
         }},
        {"ShotgunModel",
         [](GameObject& go) {
             BuildWeaponModel(go, {25, 110}, Color::FromRGB(120, 80, 40), 190);
         }},
        {"FlamegunModel",
         [](GameObject& go) {
             BuildWeaponModel(go, {50, 160}, Color::FromRGB(240, 120, 20), 330);
         }},
        {"SawchainModel",
         [](GameObject& go) {
             BuildWeaponModel(go, {30, 110}, Color::FromRGB(110, 110, 120), 160);
         }},
    };
}

// The sizes and lifetimes differ as well as the colours: the death puff stays for 0.8 seconds, the
// shot burst for just 0.4.
std::vector<Prefab> Effects() {
    return {
        {"DeathPuff",
         [](GameObject& go) { BuildEffect(go, Color::FromRGB(120, 120, 130, 200), 1.6f, 0.8f); }},
        {"FlameBurst",
         [](GameObject& go) { BuildEffect(go, Color::FromRGB(250, 130, 30, 220), 2.2f, 0.6f); }},
        {"ShotBurst",
         [](GameObject& go) { BuildEffect(go, Color::FromRGB(250, 230, 90, 220), 1.4f, 0.4f); }},
    };
}

// Shadow, crate and parachute are separate children so that each can move or vanish without the
// others.
void BuildBoxAir(GameObject& go) {
    // Added first but given its three pieces at the end of the function, so it cannot count on
    // them while it is being added.
    auto* air = go.AddComponent<arena::BoxAir>();
    GameObject* shadow = Child(go, "shadow");
    Shape(*shadow, ShapeKind::Circle, {2, 2}, Color::FromRGB(0, 0, 0, 90), kGround);
    GameObject* crate = Child(go, "box");
    auto* box =
        Shape(*crate, ShapeKind::Rectangle, {1.1f, 1.1f}, Color::FromRGB(170, 120, 60), kDrop);
    box->outlineWidth = 0.08f;
    box->outlineColor = Color::FromRGB(90, 60, 30);
    crate->AddComponent<arena::Other::Rotate>()->RotVector3 = {0, 45, 0};
    auto* opening = crate->AddComponent<Animation>();
    // The opening waits until it is played by hand.
    opening->playAutomatically = false;
    AnimationClip open("Open", 0.3f);
    open.sample = [](GameObject& c, float time, float) {
        // Grows the crate evenly from 1 to 1.3 over the 0.3 seconds. It touches the scale alone,
        // so it does not disturb the turning.
        const float s = 1 + time;
        c.transform().localScale = {s, s, s};
    };
    opening->AddClip(std::move(open));
    GameObject* chute = Child(go, "parachute");
    // The canopy draws one above the crate, and both draw above the fighters and their weapons.
    auto* canopy = Shape(*chute, ShapeKind::Capsule, {2.2f, 0.8f}, Color::FromRGB(240, 240, 250),
                         kDrop + 1, {0, 0.9f});
    canopy->outlineWidth = 0.06f;
    air->shadow = shadow;
    air->box = crate;
    air->parachute = chute;
}

Prefab BoxAir() {
    return {"BoxAir", BuildBoxAir};
}

namespace {

// The size of 1 by 1 is in the units of the parent. Under the minimap's scale of 250 that would be
// 250 pixels, so an icon needs a much smaller scale of its own.
Prefab Icon(const char* name, Color color, bool round) {
    return {name, [color, round](GameObject& go) {
                auto* rt = go.AddComponent<RectTransform>();
                rt->sizeDelta = {1, 1};
                rt->pivot = {0.5f, 0.5f};
                auto* image = go.AddComponent<Image>();
                image->color = color;
                image->raycastTarget = false;
                // Without a sprite the image remains a plain square, which is how pickups differ
                // from fighters on the map.
                if (round) image->sprite = "circle";
                go.AddComponent<arena::Other::miniMapPic>();
            }};
}

}  // namespace

Prefab FighterIcon() {
    return Icon("FighterIcon", Color::FromRGB(230, 60, 60), true);
}

Prefab ItemIcon() {
    return Icon("ItemIcon", Color::FromRGB(250, 210, 60), false);
}

}  // namespace bot_arena::prefabs
