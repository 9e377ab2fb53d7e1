#pragma once

#include "engine/base/event.h"

namespace core {

/// The process-wide coin balance. Every change but `LoadValue` raises `ChangetValue` with the new
/// balance and then saves the profile. Sums beyond the 32-bit range stop at its limits.
class Wallet {
public:
    Wallet() = delete;

    /// Adds `value` (a negative value lowers the balance, which may go below 0).
    static void Add(int value);
    /// False, with nothing changed, when the balance is below `value`.
    static bool TrySubtract(int value);
    /// Sets the balance without saving (the profile was just loaded).
    static void LoadValue(int value);
    static int GetValue() { return _value; }

    /// Raised with the new balance, before the save that follows a change.
    static inline engine::Event<int> ChangetValue;

private:
    static inline int _value = 0;
};

}  // namespace core
