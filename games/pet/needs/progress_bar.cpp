/*
 * Runs a bar as a small state machine in which one routine either raises or drains the fill.
 * Loading sets the fill from the profile, a rise carries it on to 1, and the end of a drain leads
 * into a new rise. The state decides whether a rise may start, so code that ends or drops a drain
 * must set it to Wait before calling Increase.
 */
#include "games/pet/needs/progress_bar.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/profile/data_json.h"
#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"

namespace pet {

using namespace engine;

// PreLoad comes first because Load divides by the rise time it picks. Load precedes ConnectToData,
// so the bar registers with its restored fill and not with the initial 0.
void ProgressBar::Start() {
    PreLoad();
    Load();
    ConnectToData();
    _started = true;
    Increase(1);
}

void ProgressBar::PreLoad() {
    _increaseTimeValue = _increaseTime;
    if (core::DataJSON* holder = core::DataJSON::Instance.get(); holder && holder->Debag)
        _increaseTimeValue = holder->IncreaseTime;
}

void ProgressBar::SetFill(float fill) {
    _fill = std::clamp(fill, 0.f, 1.f);
    if (Image* image = _image.get()) image->SetFillAmount(_fill);
}

void ProgressBar::Load() {
    core::UserData* profile = core::DataJSON::Profile();
    if (!profile) return;
    const core::ProgressItem& item = profile->GetProgressItem(_typePopup);
    // The counter has one key for all bars, so each bar's load advances the same count.
    const int loads = PlayerPrefs::GetInt(FirstLaunchKey, 0);
    if (loads < FirstLaunchLoads) {
        SetFill(FirstLaunchFill);
        PlayerPrefs::SetInt(FirstLaunchKey, loads + 1);
        return;
    }
    const double away = (Clock::Now() - profile->DateTime).TotalSeconds();
    if (_increaseTimeValue <= 0) {
        Log::Error(fmt::format("[ProgressBar] '{}': a rise time of {} s fills the bar at once",
                               gameObject().name(), _increaseTimeValue),
                   this);
        SetFill(1);
        return;
    }
    // A fill of 0.5 saved 900 s ago with a rise time of 3600 s gives 0.5 + 0.25 = 0.75. SetFill
    // caps a longer absence at 1.
    SetFill(static_cast<float>(item.Fill + away / _increaseTimeValue));
}

void ProgressBar::ConnectToData() {
    if (core::UserData* profile = core::DataJSON::Profile())
        profile->AddToDictionary(_typePopup, this);
}

void ProgressBar::Increase(float value) {
    if (_stateBar == StateBar::Reduce) return;
    _stateBar = StateBar::Increase;
    _targetValue = value;
    StopRoutine(_smoothStep);
    _smoothStep = StartRoutine(Rise());
}

Routine ProgressBar::Rise() {
    if (_increaseTimeValue <= 0) {
        Log::Error(fmt::format("[ProgressBar] '{}': a rise time of {} s fills the bar at once",
                               gameObject().name(), _increaseTimeValue),
                   this);
        SetFill(1);
    }
    const float step = _increaseTimeValue > 0 ? 1.f / _increaseTimeValue : 0.f;
    // SetFill clamps to exactly 1, so the comparison ends the loop. A bar that is already full
    // skips it and raises EndIncrease within the call to Increase.
    while (_fill != 1) {
        SetFill(_fill + step * Time::deltaTime());
        co_await NextFrame();
    }
    _stateBar = StateBar::Wait;
    EndIncrease.Raise();
}

void ProgressBar::Reduce(float value) {
    StartDrain(value, true);
}

void ProgressBar::ReduceMinusValue(float Minus_value) {
    float target = _fill - Minus_value;
    // A fill of 0.3 less 0.5 gives -0.2 and becomes 0.01, while a result of exactly 0 stays 0.
    if (target < 0) target = 0.01f;
    Log::Info(fmt::format("{}", target), this);
    StartDrain(target, false);
}

void ProgressBar::StartDrain(float target, bool save) {
    _stateBar = StateBar::Reduce;
    _targetValue = std::clamp(target, 0.f, 1.f);
    StopRoutine(_smoothStep);
    _smoothStep = StartRoutine(Drain(save));
}

Routine ProgressBar::Drain(bool save) {
    if (_reduceTime <= 0) {
        Log::Error(fmt::format("[ProgressBar] '{}': a drain of {} s ends at once",
                               gameObject().name(), _reduceTime),
                   this);
        SetFill(_targetValue);
    }
    const float target = _targetValue;
    // The step is signed: from 0.8 to 0 in 2 s it is -0.4 a second, and a target above the fill
    // makes it positive.
    const float step = _reduceTime > 0 ? (target - _fill) / _reduceTime : 0.f;
    while (_fill != target) {
        float next = _fill + step * Time::deltaTime();
        // A step past the target, in either direction, is cut to the target itself; without this
        // the exact comparison above might never end the loop.
        if ((step <= 0 && next < target) || (step >= 0 && next > target)) next = target;
        SetFill(next);
        co_await NextFrame();
    }
    // Increase refuses to start while the state is Reduce, so the state is released first. The
    // rise begins before the event, so a handler that calls Reduce replaces it. Saving comes last
    // and includes what the handlers changed in the profile.
    _stateBar = StateBar::Wait;
    Increase(1);
    EndReduce.Raise();
    if (save) core::DataJSON::Save(nullptr);
}

void ProgressBar::OnApplicationPause(bool paused) {
    // A pause or resume before Start is ignored, since the rise time and fill are not set up yet.
    if (!_started) return;
    if (paused) {
        _stateBar = StateBar::Wait;
        Increase(1);
    } else {
        Load();
    }
}

}  // namespace pet
