#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/object/component.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on. Toggles join with `Toggle::SetGroup` and count while
/// active and enabled. At `Start`, unless `allowSwitchOff`, the first toggle is turned on when none
/// is.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    /// Turns every other toggle of the group off (called when `toggle` turned on).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    /// Unless `allowSwitchOff`, turns the first toggle on when none is, and keeps only the first
    /// of several that are on.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    std::vector<Toggle*> Members() const;

    std::vector<Ref<Toggle>> toggles_;
    bool switchingOff_ = false;  // SetAllTogglesOff lets the last toggle go
};

}  // namespace engine
