/*
 * Makes the box and figure prefabs in code, each a name paired with a builder that adds parts to
 * an object. `BuildBox` hangs the slots, markers and effects under the box and stores them in its
 * fields, together with the figure prefab. `BuildImposter` gives a figure the skeleton that all
 * figures share. The effects are built hidden or stopped, so nothing shows until it is started.
 */
#include "games/box_sort/scenes/sort_prefabs.h"

#include <memory>

#include <fmt/format.h>

#include "core/looks/crew_figure.h"
#include "engine/anim/animation.h"
#include "engine/anim/pose_curve.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "games/box_sort/board/box.h"
#include "games/box_sort/board/imposter.h"

namespace box_sort {

using namespace engine;

namespace {

const Color kBoxColor = Color::FromRGB(58, 72, 110);
const Color kSlotColor = Color::FromRGB(44, 54, 86);
const Color kOutline = Color::FromRGB(255, 236, 120);
const Color kWrong = Color::FromRGB(230, 40, 40);

constexpr float kWidth = 3.2f;
constexpr float kHeight = kSlots * kSlotSpacing + 0.6f;
constexpr float kBottomSlot = -(kSlots - 1) * kSlotSpacing / 2 - 0.3f;

void BuildBox(GameObject& go) {
    ShapeRenderer::Add(go, ShapeKind::Rectangle, {kWidth, kHeight}, kBoxColor, 0, {}, 0.4f);
    Box* box = go.AddComponent<Box>();
    // Slots are added from the bottom up, so `targets[0]` is the lowest.
    for (int k = 0; k < kSlots; ++k) {
        GameObject* slot = go.scene().CreateObject(fmt::format("Slot{}", k), &go.transform());
        slot->transform().localPosition = {0, kBottomSlot + k * kSlotSpacing, 0};
        ShapeRenderer::Add(*slot, ShapeKind::Rectangle, {kWidth - 0.5f, kSlotSpacing - 0.3f},
                           kSlotColor, 1, {0, 0}, 0.3f);
        box->targets.emplace_back(slot);
    }
    GameObject* top = go.scene().CreateObject("TopBox", &go.transform());
    top->transform().localPosition = {0, kHeight / 2 + 1.6f, 0};
    box->topBox = top;

    // A clear shape sorted behind the box and a little larger, so only its outline shows, as a
    // frame around the box.
    GameObject* effect = go.scene().CreateObject("Effect", &go.transform());
    ShapeRenderer* outline =
        ShapeRenderer::Add(*effect, ShapeKind::Rectangle, {kWidth + 0.5f, kHeight + 0.5f},
                           Color::FromRGB(0, 0, 0, 0), -1, {}, 0.6f);
    outline->outlineWidth = 0.25f;
    outline->outlineColor = kOutline;
    effect->SetActive(false);
    box->effect = effect;

    GameObject* wrong = go.scene().CreateObject("Wrong", &go.transform());
    ShapeRenderer* flash = ShapeRenderer::Add(*wrong, ShapeKind::Rectangle, {kWidth, kHeight},
                                              Color::FromRGB(0, 0, 0, 0), 5, {}, 0.4f);
    // The clip holds a `Ref` and tests it at each sample, so it does nothing once the renderer is
    // gone.
    Ref<ShapeRenderer> flashRef = flash;
    Animation* animation = wrong->AddComponent<Animation>();
    animation->playAutomatically = false;
    AnimationClip clip("Wrong", 0.4f);
    clip.sample = [flashRef](GameObject&, float time, float) {
        if (ShapeRenderer* r = flashRef.get()) {
            Color c = kWrong;
            // Fades from 0.6 to 0 over the clip, passing 0.3 at 0.2 seconds. The 0.4 has to match
            // the clip's length, or the fade would not end at zero.
            c.a = 0.6f * (1 - time / 0.4f);
            r->color = c;
        }
    };
    animation->AddClip(std::move(clip));
    animation->defaultClip = "Wrong";
    box->wrongEffect = animation;

    // The burst of a completed box: confetti in the skins' colours over the box's top.
    GameObject* burst = go.scene().CreateObject("Burst", &go.transform());
    burst->transform().localPosition = {0, kHeight / 2, 0};
    ParticleSystem* ps = burst->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->burstCount = 36;
    ps->startLifetime = 0.9f;
    ps->startSpeed = 6;
    ps->spreadAngle = 140;
    ps->gravity = {0, -9, 0};
    ps->startSize = 0.3f;
    ps->endSize = 0.5f;
    ps->sortingOrder = 30;
    for (int colourId = 0; colourId < 10; ++colourId)
        ps->colors.push_back(Imposter::SkinColor(colourId));
    box->ps = ps;

    BoxCollider* collider = go.AddComponent<BoxCollider>();
    // The collider is 3 units taller than the drawn box, so it also takes in space beyond the
    // box's ends.
    collider->size = {kWidth, kHeight + 3, 1};
    box->_imposter = &ImposterPrefab();
}

// The figure's skeleton: a crewmate in each skin's tint; lifted it rises in its slot, falling
// it drops back to rest, idle it breathes once.
std::shared_ptr<const SkeletonData> ImposterSkeleton() {
    // Built once on first use and shared as const by all figures, so nothing that belongs to a
    // single figure may go in it.
    static const std::shared_ptr<const SkeletonData> data = [] {
        auto d = std::make_shared<SkeletonData>();
        d->name = "Imposter";
        // A skin's place in the list is also its colour id, so reordering `skinList` alone would
        // mismatch names and tints.
        for (std::size_t i = 0; i < Imposter::skinList.size(); ++i)
            d->skins.push_back({Imposter::skinList[i], Imposter::SkinColor(static_cast<int>(i))});
        const Vector3 rest{0, Imposter::kRest, 0};
        const Vector3 lifted{0, Imposter::kLift, 0};
        d->animations.push_back(
            {Imposter::kPick, 0.12f, CurvePose(PoseCurve({{0, rest}, {0.12f, lifted}}))});
        // Starts 0.3 above rest and lands in 0.15 seconds, whatever height the figure had before.
        d->animations.push_back(
            {Imposter::kFall, 0.15f,
             CurvePose(PoseCurve({{0, rest + Vector3{0, 0.3f, 0}}, {0.15f, rest}}))});
        // The position holds at rest while the height swells by 6% at 0.3 seconds and returns to
        // 1, so the first and last poses match.
        d->animations.push_back(
            {Imposter::kIdle, 0.6f,
             CurvePose(PoseCurve({{0, rest}}), PoseCurve({{0, Vector3::one()},
                                                          {0.3f, Vector3{1, 1.06f, 1}},
                                                          {0.6f, Vector3::one()}}))});
        d->draw = core::CrewFigure(kSlotSpacing - 0.35f, 10);
        return d;
    }();
    return data;
}

void BuildImposter(GameObject& go) {
    Imposter* figure = go.AddComponent<Imposter>();
    SkeletonAnimation* skeleton = go.AddComponent<SkeletonAnimation>();
    skeleton->skeletonData = ImposterSkeleton();
    skeleton->animationName = Imposter::kIdle;
    figure->_animation = skeleton;
}

}  // namespace

const Prefab& BoxPrefab() {
    static const Prefab prefab{"Box", BuildBox};
    return prefab;
}

const Prefab& ImposterPrefab() {
    // Made on the first call and kept until the program ends, which lets each box hold its
    // address.
    static const Prefab prefab{"Imposter", BuildImposter};
    return prefab;
}

}  // namespace box_sort
