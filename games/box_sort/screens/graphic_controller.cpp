/*
 * Keeps the list of boxes and passes board-wide changes on to them: their stacks, the figures'
 * animations and the background. Boxes must be added through `AddBox` before `SetUp`, since stacks
 * are matched to them by position.
 */
#include "games/box_sort/screens/graphic_controller.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/object/time.h"
#include "games/box_sort/board/box.h"
#include "games/box_sort/board/imposter.h"

namespace box_sort {

void GraphicController::Update() {
    // The timer is tested before it is reduced, so the idle round comes on the frame after it
    // drops below 0.
    if (timeResetAnimation < 0) {
        engine::Log::Info("oke", this);
        RandomAnimation();
        timeResetAnimation = 5;
    } else {
        timeResetAnimation -= engine::Time::deltaTime();
    }
}

void GraphicController::SetUp(const std::vector<ColourStack>& listCols) {
    // Stops at the shorter list: with 5 stacks and 7 boxes, the last two boxes keep what they had.
    for (std::size_t i = 0; i < listCols.size() && i < Boxes.size(); ++i)
        if (Box* box = Boxes[i].get()) box->SetUp(listCols[i]);
}

void GraphicController::RandomAnimation() {
    for (const engine::Ref<Box>& box : Boxes)
        if (box)
            for (const engine::Ref<Imposter>& figure : box->Imposters())
                if (figure && engine::Random::Range(0, 100) <= 9)
                    figure->PlayAnimation(Imposter::kIdle);
}

void GraphicController::SetDefaultAnimation() {
    for (const engine::Ref<Box>& box : Boxes) {
        if (!box) continue;
        box->TurnOffEffectRight();
        if (engine::Animation* wrong = box->wrongEffect.get()) wrong->Stop();
        for (const engine::Ref<Imposter>& figure : box->Imposters())
            if (figure) figure->PlayAnimation(Imposter::kFall);
    }
}

void GraphicController::AddBox(Box& box) {
    Boxes.emplace_back(&box);
}

void GraphicController::ShowBackground(int entry) {
    // Any entry other than 1 falls back to 0, which keeps the index inside the array.
    if (engine::ShapeRenderer* r = background.get())
        r->color = backgroundList[static_cast<std::size_t>(entry == 1 ? 1 : 0)];
}

}  // namespace box_sort
