#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

/// An on/off control; a tap flips it. `graphic` (the check mark) is enabled while it is on. In a
/// group, turning one on turns the others off, and unless the group allows switching off, the
/// last one on stays on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    /// Raised with the new value after it changed.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    /// Joins `group` (nullptr: leaves it); joining while on turns the group's others off.
    void SetGroup(ToggleGroup* group);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnPointerClick() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void ShowGraphic() const;

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
