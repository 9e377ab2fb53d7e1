/*
 * Runs one box of the board: it fills the box with pooled figures and turns taps into moves. A
 * first tap lifts the top figure; a second moves it to the tapped box or puts it back. The
 * selection lives in the shared `GamePlayController`, so the two taps can reach different boxes,
 * while `imposterStack` holds a box's own figures with the top one at its back. After a tap the
 * box checks whether it is complete and tells the rules.
 */
#include "games/box_sort/board/box.h"

#include "engine/pool/object_pool.h"
#include "games/box_sort/board/game_play_controller.h"
#include "games/box_sort/board/imposter.h"
#include "games/box_sort/progress/game_controller.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/screens/gui_manager.h"

namespace box_sort {

namespace {

engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->transform().position() : engine::Vector3{};
}

}  // namespace

void Box::Start() {
    if (GameController* controller = GameController::Ins.get())
        gpc = controller->gamePlayController;
}

void Box::OnPointerDown(const engine::PointerEventData& /*event*/) {
    OnTap();
}

GamePlayController* Box::Rules() {
    // Looked up again on a tap because `Start` may have found no controller; the earlier `gpc`
    // stays when there is none now.
    if (GameController* controller = GameController::Ins.get())
        if (controller->gamePlayController) gpc = controller->gamePlayController;
    return gpc.get();
}

Imposter* Box::Top() const {
    return imposterStack.empty() ? nullptr : imposterStack.back().get();
}

void Box::SetUp(const ColourStack& ids) {
    imposterStack.clear();
    if (!_imposter) return;
    const int count = static_cast<int>(ids.size());
    // Slot 0 takes the last id, so the first id ends on top: ids 3 1 2 fill slots 0 to 2 with 2,
    // 1, 3. Ids beyond the number of slots get no figure.
    for (int k = 0; k < count && k < static_cast<int>(targets.size()); ++k) {
        engine::GameObject* slot = targets[static_cast<std::size_t>(k)].get();
        if (!slot) continue;
        engine::GameObject* go = engine::ObjectPool::Spawn(*_imposter, slot->transform().position(),
                                                           engine::Quaternion::identity());
        go->transform().SetPosition({});
        go->transform().SetParent(&slot->transform(), false);
        // Zeroed after the parent is set, so that it means the slot's own origin.
        go->transform().localPosition = {};
        Imposter* figure = go->GetComponent<Imposter>();
        figure->SetUp(ids[static_cast<std::size_t>(count - 1 - k)], false);
        figure->toptarget = PositionOf(topBox);
        figure->PlayAnimation(Imposter::kIdle);
        imposterStack.emplace_back(figure);
    }
}

bool Box::isDoneBox() const {
    const GamePlayController* rules = gpc.get();
    // Equal colours are not enough: three equal figures do not finish a box when `maxValueCols` is
    // 4.
    if (!rules || Count() != rules->maxValueCols || imposterStack.empty()) return false;
    const Imposter* top = Top();
    if (!top) return false;
    for (const engine::Ref<Imposter>& f : imposterStack)
        if (!f || f->id != top->id) return false;
    return true;
}

bool Box::canPeeking() const {
    return gpc && !gpc->isPeeking;
}

void Box::OnTap() {
    GamePlayController* rules = Rules();
    if (!rules) return;
    // A finished box neither gives nor takes figures.
    if (isDoneBox()) return;
    GUIManager* gui = GUIManager::Instance();
    if (gui->IsShown(gui->menuPanel) || gui->IsShown(gui->winningCanvasPanel)) return;

    GameManager* manager = GameManager::Instance();
    GameController* controller = GameController::Ins.get();
    const bool tutorial = manager->currentLevel == 0;
    if (tutorial) {
        if (Count() == 3 && !rules->currentBox) return;
        if (controller) {
            // The flag still shows the state before this tap, so the hand is moved according to
            // whether this is a pick or a drop.
            if (!rules->isPeeking)
                controller->SetHandToSelectedBox();
            else
                controller->SetHandToCurrentBox();
        }
    }

    if (rules->isPeeking) {
        // The effect belongs to the box tapped first, which may not be this one.
        if (Box* lifted = rules->currentBox.get()) lifted->TurnOffEffectRight();
        // `moveItem` reads the receiving box from the rules, so this must be set before it runs.
        rules->selectedBox = this;
        if (rules->isCancelHandle()) {
            if (Imposter* figure = rules->selectedImposter.get())
                figure->BackIntoPosition(0, 0.25f);
            gui->PlayWrongPick();
            TurnOnEffectWrong();
        } else {
            moveItem(rules->currentBox.get(), *this, rules->selectedImposter.get());
            rules->SaveLastMove();
        }
        rules->ResetPeeking();
    } else if (!isEmptyBox()) {
        chooseItem();
    } else {
        gui->PlayWrongPick();
        TurnOnEffectWrong();
    }

    // Finished boxes returned early above, so this holds just when the current tap completed the
    // box, and `Winning` runs once for that completion.
    if (isDoneBox()) {
        if (tutorial && controller) {
            if (engine::GameObject* hand = controller->tutorialHand.get()) {
                engine::Transform* parent = hand->transform().parent();
                engine::Destroy(parent ? &parent->gameObject() : hand);
            }
            controller->isTutorialLevel = false;
        }
        gui->Vibrating();
        if (engine::ParticleSystem* burst = ps.get()) burst->Play();
        gui->PlaySolveSound();
        rules->Winning();
    }
}

void Box::chooseItem() {
    GamePlayController* rules = gpc.get();
    Imposter* top = Top();
    if (!rules || !top) return;
    // The lifted figure stays in `imposterStack` until `moveItem` takes it out, so a cancelled
    // pick needs no change to the stack.
    rules->selectedImposter = top;
    rules->currentBox = this;
    rules->isPeeking = true;
    top->PlayAnimation(Imposter::kPick);
    TurnOnEffectRight();
    GUIManager::Instance()->PlayClickBoxSound();
}

void Box::moveItem(Box* /*currentBox*/, Box& /*targetBox*/, Imposter* /*imposter*/) {
    GamePlayController* rules = gpc ? gpc.get() : Rules();
    if (!rules) return;
    // The arguments are ignored; boxes and figure come from the selection that `chooseItem` and
    // `OnTap` stored in the rules.
    Box* receiving = rules->selectedBox.get();
    Box* giving = rules->currentBox.get();
    Imposter* figure = rules->selectedImposter.get();
    if (!receiving || !giving || !figure) return;

    receiving->imposterStack.emplace_back(figure);
    // Counted after the push: a box that held 2 figures now has m = 3, and the new one goes to
    // slot 2.
    const int m = receiving->Count();
    if (m - 1 >= static_cast<int>(receiving->targets.size())) return;
    engine::GameObject* slot = receiving->targets[static_cast<std::size_t>(m - 1)].get();
    const engine::Vector3 target1 = PositionOf(receiving->topBox);
    const engine::Vector3 target2 = slot ? slot->transform().position() : target1;
    figure->MoveToTarget(0.25f, target1, target2, 0.25f);
    if (slot) figure->transform().SetParent(&slot->transform(), true);
    // Relies on the selected figure still being the top of the giving box, as it was when
    // `chooseItem` picked it.
    if (!giving->imposterStack.empty()) giving->imposterStack.pop_back();
    figure->toptarget = PositionOf(receiving->topBox);
    GUIManager::Instance()->PlayFallingSound();
}

void Box::TurnOnEffectWrong() {
    if (engine::Animation* a = wrongEffect.get()) a->Play();
}

void Box::TurnOnEffectRight() {
    if (engine::GameObject* e = effect.get()) e->SetActive(true);
}

void Box::TurnOffEffectRight() {
    if (engine::GameObject* e = effect.get()) e->SetActive(false);
}

}  // namespace box_sort
