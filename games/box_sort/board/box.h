#pragma once

#include <vector>

#include "engine/anim/animation.h"
#include "engine/engine.h"
#include "engine/pointer/pointer_handler.h"
#include "engine/render/particle_system.h"
#include "games/box_sort/board/board_rules.h"

namespace box_sort {

class GamePlayController;
class Imposter;

/// One box of the board: a column of slots (bottom first) holding figures, a point above it where
/// figures pass, a selection effect, a wrong-move effect and a burst for a completed box. A tap
/// runs the puzzle's tap protocol against the scene's rules object, which it takes from
/// `GameController::Ins` when it starts and again on every tap (so a box made before the
/// controller still plays).
///
/// A press on its collider runs the tap handler; it hears presses where the screen's panels
/// cover it too, as the handler itself ignores taps while the menu or the winning canvas is
/// shown (so the rating panels leave the board playable).
class Box : public engine::Component, public engine::PointerHandler {
public:
    Box() { hearsPressesOverUi = true; }

    int id = 0;
    int Id() const { return id; }
    void SetId(int value) { id = value; }

    /// The slots, bottom first; a figure at height k is a child of slot k.
    std::vector<engine::Ref<engine::GameObject>> targets;
    /// The figure template `SetUp` spawns (kept alive by the scene's templates).
    const engine::Prefab* _imposter = nullptr;
    /// The figures; `back()` is the top figure.
    std::vector<engine::Ref<Imposter>> imposterStack;
    engine::Ref<engine::GameObject> topBox;
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::Animation> wrongEffect;
    engine::Ref<GamePlayController> gpc;
    /// The burst played when the box becomes done (skipped when empty).
    engine::Ref<engine::ParticleSystem> ps;

    const std::vector<engine::Ref<engine::GameObject>>& Targets() const { return targets; }
    const std::vector<engine::Ref<Imposter>>& Imposters() const { return imposterStack; }
    engine::Transform* TopBox() const { return topBox ? &topBox->transform() : nullptr; }
    /// The top figure, or nullptr.
    Imposter* Top() const;
    int Count() const { return static_cast<int>(imposterStack.size()); }

    /// Fills the box with figures of `ids`: the top of the stack stands in the bottom slot.
    void SetUp(const ColourStack& ids);
    /// The tap handler.
    void OnTap();
    /// Moves the lifted figure onto `targetBox` (the rest comes from the rules object's state).
    void moveItem(Box* currentBox, Box& targetBox, Imposter* imposter);
    /// Full, and every figure has the top figure's colour.
    bool isDoneBox() const;

    void TurnOnEffectWrong();
    void TurnOnEffectRight();
    void TurnOffEffectRight();

    void OnPointerDown(const engine::PointerEventData& event) override;

protected:
    void Start() override;

private:
    void chooseItem();
    bool canPeeking() const;
    bool isEmptyBox() const { return imposterStack.empty(); }
    GamePlayController* Rules();
};

}  // namespace box_sort
