#include "engine/base/random.h"

namespace engine {
namespace {

// xoshiro128** seeded by splitmix64: small, fast and the same on every platform.
struct State {
    std::uint32_t s[4];
};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State Seeded(std::uint64_t seed) {
    State st;
    std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    st.s[0] = static_cast<std::uint32_t>(a);
    st.s[1] = static_cast<std::uint32_t>(a >> 32);
    st.s[2] = static_cast<std::uint32_t>(b);
    st.s[3] = static_cast<std::uint32_t>(b >> 32);
    return st;
}

State& Gen() {
    static State st = Seeded(0x5EED);
    return st;
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    Gen() = Seeded(seed);
}

std::uint32_t Random::NextUInt() {
    auto& s = Gen().s;
    std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without modulo bias worth noting here.
    std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0 inclusive.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

}  // namespace engine
