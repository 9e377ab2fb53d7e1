#pragma once

#include "core/profile/profile_records.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "services/notify/rising_need_bar.h"

namespace pet {

enum class StateBar { Wait = 0, Increase = 1, Reduce = 2 };

/// One need of the pet: a filled image whose fill (0..1) rises over `_increaseTime` seconds and
/// is drained to 0 by a need action. The profile saves its fill, so it also rises while the game
/// is closed.
///
/// At start and at every resume the bar loads its fill from the profile: while the stored
/// "FirstLaunch" counter of bar loads is below 9 it takes 0.3 and counts the load; after that the
/// saved fill plus the time since the profile's save over the rise time. At start it registers
/// with the profile (`UserData::AddToDictionary`, so every save copies its fill) and rises.
///
/// A rise or a drain is a routine whose first step runs inside the call, then one step a frame
/// by scaled game time; a new one replaces the running one, but a rise never interrupts a drain.
/// At the end of a drain the bar rises again (its first step at once), then `EndReduce` is
/// raised; `Reduce` then saves the profile, `ReduceMinusValue` does not. A pause drops a running
/// drain (no `EndReduce`, no save) and rises. `EndIncrease` is raised when a rise reaches 1.
/// Handlers may start a rise or a drain. A duration of 0 or less is a configuration error
/// (logged): the fill is set to its target at once.
class ProgressBar : public engine::Component, public services::IRisingNeedBar {
public:
    static constexpr const char* FirstLaunchKey = "FirstLaunch";
    static constexpr int FirstLaunchLoads = 9;
    static constexpr float FirstLaunchFill = 0.3f;

    engine::Event<> EndReduce;
    engine::Event<> EndIncrease;
    core::TypePopup _typePopup = core::TypePopup::eat;
    engine::Ref<engine::Image> _image;
    float _reduceTime = 2;
    float _increaseTime = 3600;

    float Fill() const { return _fill; }
    StateBar State() const { return _stateBar; }
    /// The rise time in use (the profile holder's when its `Debag` is set).
    float IncreaseTimeValue() const { return _increaseTimeValue; }

    /// A rise toward 1 (every caller passes 1); ignored during a drain.
    void Increase(float value);
    /// Drains to `value` over `_reduceTime`; saves the profile at the end.
    void Reduce(float value);
    /// Drains by `Minus_value` (to 0.01 when that would pass 0) over `_reduceTime`; no save.
    void ReduceMinusValue(float Minus_value);
    /// Picks the rise time as the start does.
    void PreLoad();

    float NeedFill() const override { return _fill; }
    double NeedRiseTime() const override { return _increaseTime; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void Load();
    void ConnectToData();
    void SetFill(float fill);
    void StartDrain(float target, bool save);
    engine::Routine Rise();
    engine::Routine Drain(bool save);

    float _increaseTimeValue = 0;
    float _targetValue = 0;
    StateBar _stateBar = StateBar::Wait;
    engine::RoutineHandle _smoothStep;
    float _fill = 0;
    bool _started = false;
};

}  // namespace pet
