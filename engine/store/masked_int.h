#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

namespace detail {
/// Chosen once per process, at first use, never 0.
std::uint64_t ProcessMask();
}  // namespace detail

/// A 32- or 64-bit integer kept in memory XOR a mask chosen once per process, so a memory
/// scanner looking for the number the player sees does not find it. It reads and writes as the
/// plain number (conversions, arithmetic, JSON as a plain number through the record codec); only
/// `masked()` shows the bits held. Arithmetic wraps around like the unsigned type instead of
/// overflowing. Deters casual cheating only; the mask is in the same memory.
template <class I>
class Masked {
    static_assert(std::is_same_v<I, std::int32_t> || std::is_same_v<I, std::int64_t>,
                  "masked integers are 32- or 64-bit signed");
    using U = std::make_unsigned_t<I>;

public:
    using value_type = I;

    Masked() : Masked(I{0}) {}
    Masked(I value) : held_(static_cast<U>(value) ^ Mask()) {}

    I value() const { return static_cast<I>(held_ ^ Mask()); }
    operator I() const { return value(); }
    /// The bits held in memory.
    U masked() const { return held_; }

    Masked& operator=(I value) {
        held_ = static_cast<U>(value) ^ Mask();
        return *this;
    }
    Masked& operator+=(I d) { return *this = Wrap(static_cast<U>(value()) + static_cast<U>(d)); }
    Masked& operator-=(I d) { return *this = Wrap(static_cast<U>(value()) - static_cast<U>(d)); }
    Masked& operator++() { return *this += 1; }
    Masked& operator--() { return *this -= 1; }
    Masked operator++(int) {
        Masked before = *this;
        ++*this;
        return before;
    }
    Masked operator--(int) {
        Masked before = *this;
        --*this;
        return before;
    }

private:
    static U Mask() { return static_cast<U>(detail::ProcessMask()); }
    static I Wrap(U bits) { return static_cast<I>(bits); }

    U held_;
};

using MaskedInt32 = Masked<std::int32_t>;
using MaskedInt64 = Masked<std::int64_t>;

}  // namespace engine
