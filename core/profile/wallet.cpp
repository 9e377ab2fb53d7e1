/*
 * Computes each new balance in 64 bits and clamps it to the int range, then sets it, raises the
 * event and saves. The balance is set before the save because refreshing the profile reads it back
 * through `GetValue`.
 */
#include "core/profile/wallet.h"

#include <cstdint>
#include <limits>

#include "core/profile/data_json.h"

namespace core {
namespace {

int Saturate(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

void Wallet::Add(int value) {
    // Widening one operand makes the whole sum 64-bit, so the largest int plus 1 clamps instead of
    // overflowing.
    _value = Saturate(static_cast<std::int64_t>(_value) + value);
    ChangetValue.Raise(_value);
    DataJSON::Save(nullptr);
}

bool Wallet::TrySubtract(int value) {
    if (_value < value) return false;
    _value = Saturate(static_cast<std::int64_t>(_value) - value);
    ChangetValue.Raise(_value);
    DataJSON::Save(nullptr);
    return true;
}

void Wallet::LoadValue(int value) {
    _value = value;
    ChangetValue.Raise(_value);
}

}  // namespace core
