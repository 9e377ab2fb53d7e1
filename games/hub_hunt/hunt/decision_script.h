#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {
class Animator;
}

namespace hunt {

/// The body-found decision panel (one per round scene, on a panel hidden while the round runs).
/// The vision shows it and calls `MakeADicision`; the panel's animator plays the survive or the
/// eject outcome from its bool "Survived", and the outcome's animation events call the operations
/// below by name. A decision ends only through `OnAnimationSurviveEnd` (the end of the survive
/// outcome, or a continue after an ejection); until then further calls of `MakeADicision` are
/// ignored. The chance to survive falls by 0.07 with each survived roll and is kept for the scene.
class Decision_Script : public engine::Component {
public:
    static constexpr float kProbabilityStep = 0.07f;

    /// The outcome; the vision sets it false when the imposter was caught beside the body.
    bool Survive = true;
    /// The chance to survive the next roll.
    float probability = 1;
    /// The free continue panel, shown by `AdsForContinue`. Set in the scene.
    engine::Ref<engine::GameObject> Free_ContinuePanel;
    /// The round-money popup panel, shown by `ActivateMoneyPanel`. Set in the scene.
    engine::Ref<engine::GameObject> PopupMoneyPanel;
    /// Reported with a survived vote's event; nothing raises it.
    std::int32_t adsCount = 0;

    /// Rolls survive or eject unless a decision is under way, plays "KillBodyFound" and sets the
    /// animator's "Survived".
    void MakeADicision();
    /// Hides every living crewmember (tag "Crewmember") and keeps them for the end.
    void OnAnimationSurviveStart();
    /// The survive sound, then with the analytics flag "Continue_Level" and "Show_Simple_Ad".
    void AnimationSurviveSound();
    /// The eject sound, then with the analytics flag "End_Level".
    void AnimationEjectSound();
    /// Ends a decision: the kept crew shows and walks again, the panel hides, `Survive` and the
    /// readiness return to true. Also the message "OnAnimationSurviveEnd" and every continue.
    void OnAnimationSurviveEnd();
    void AdsForContinue();
    void ActivateMoneyPanel();
    void ShowAD() {}
    void ShowAdWhenSURVIVE() {}

    /// A decision may be made.
    bool ready() const { return _ready; }
    /// The number of kills in "Kiled_Persons": the round's money over the kill pay, 0 without a
    /// pay.
    std::int32_t KilledPersons() const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Animator> _animator;
    bool _ready = true;
    std::vector<engine::Ref<engine::GameObject>> _npc;
};

}  // namespace hunt
