#pragma once

#include <cstddef>
#include <memory>

#include "core/profile/user_data.h"
#include "engine/base/object.h"

namespace services {

/// What the reminders read of a pet's need bar: its fill (0..1, through the profile's
/// `core::INeedBar`) and how long it takes to rise from empty to full. The pet game's bars
/// implement it.
class IRisingNeedBar : public core::INeedBar {
public:
    /// Seconds of rise from an empty bar to a full one.
    virtual double NeedRiseTime() const = 0;
};

/// A handle to a need bar that is also an engine object (its component): reads empty once the
/// bar is destroyed, and for an entry the scene left unset.
class NeedBarRef {
public:
    NeedBarRef() = default;
    NeedBarRef(std::nullptr_t) {}
    template <class Bar>
    NeedBarRef(Bar* bar)
        : bar_(bar), life_(bar ? static_cast<const engine::Object*>(bar)->Life() : nullptr) {}

    const IRisingNeedBar* get() const { return life_ && life_->alive ? bar_ : nullptr; }
    const IRisingNeedBar* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    const IRisingNeedBar* bar_ = nullptr;
    std::shared_ptr<engine::LifeToken> life_;
};

}  // namespace services
