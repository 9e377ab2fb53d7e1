#include "engine/store/masked_int.h"

#include <random>

namespace engine::detail {

std::uint64_t ProcessMask() {
    static const std::uint64_t mask = [] {
        std::random_device device;
        std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        // Every bit pattern but 0 hides the number; the low bits of each half always flip.
        return bits | 0x0000000100000001ull;
    }();
    return mask;
}

}  // namespace engine::detail
