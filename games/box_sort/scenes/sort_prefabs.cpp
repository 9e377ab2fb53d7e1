#include "games/box_sort/scenes/sort_prefabs.h"

#include <fmt/format.h>

#include "core/looks/looks.h"
#include "engine/anim/animation.h"
#include "engine/physics/box_collider.h"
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
    Ref<ShapeRenderer> flashRef = flash;
    Animation* animation = wrong->AddComponent<Animation>();
    animation->playAutomatically = false;
    AnimationClip clip("Wrong", 0.4f);
    clip.sample = [flashRef](GameObject&, float time, float) {
        if (ShapeRenderer* r = flashRef.get()) {
            Color c = kWrong;
            c.a = 0.6f * (1 - time / 0.4f);
            r->color = c;
        }
    };
    animation->AddClip(std::move(clip));
    animation->defaultClip = "Wrong";
    box->wrongEffect = animation;

    BoxCollider* collider = go.AddComponent<BoxCollider>();
    collider->size = {kWidth, kHeight + 3, 1};
    box->_imposter = &ImposterPrefab();
}

void BuildImposter(GameObject& go) {
    Imposter* figure = go.AddComponent<Imposter>();
    GameObject* drawing = go.scene().CreateObject("Figure", &go.transform());
    drawing->transform().localPosition = {0, -0.1f, 0};
    core::Looks::Crewmember parts =
        core::Looks::AddCrewmember(*drawing, Color::white(), kSlotSpacing - 0.35f, 10);
    for (ShapeRenderer* r : {parts.body, parts.backpack, parts.leftLeg, parts.rightLeg})
        if (r) figure->tinted.emplace_back(r);
}

}  // namespace

const Prefab& BoxPrefab() {
    static const Prefab prefab{"Box", BuildBox};
    return prefab;
}

const Prefab& ImposterPrefab() {
    static const Prefab prefab{"Imposter", BuildImposter};
    return prefab;
}

}  // namespace box_sort
