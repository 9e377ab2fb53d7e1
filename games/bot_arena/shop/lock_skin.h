#pragma once

#include <cstdint>

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts {

/// A grid cell's lock. Its refresh (when it starts, and `Refresh`) tests entry `index`: with
/// `skin` set, an owned skin enables the cell's button (the lock's parent) and destroys the
/// lock's object, an unowned one disables the button; then the same for hats with `hat` set.
/// With neither set it never changes its cell. Owned as `OwnsSkin`/`OwnsHat` say.
class LockSkin : public engine::Component {
public:
    std::int32_t index = 0;
    bool skin = false;
    bool hat = false;

    void Refresh();
    /// The hat `index` is owned.
    bool IsUnlocked() const;

protected:
    void Start() override { Refresh(); }
};

}  // namespace Minigames::Skarnvale::Scripts
