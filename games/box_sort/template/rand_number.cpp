/*
 * Draws integers and floats from one shared Mersenne Twister. Each public draw seeds the generator
 * first if it is still empty, so callers need no setup call.
 */
#include "games/box_sort/template/rand_number.h"

#include <cstdint>

#include "engine/time/clock.h"

namespace game_template {

void RandNumber::ResetRandom() {
    const auto low = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(engine::Clock::Now().Ticks() & 0xFFFFFFFFu));
    _rand.emplace(static_cast<std::uint32_t>(low));
}

double RandNumber::NextDouble() {
    if (!_rand) ResetRandom();
    return std::uniform_real_distribution<double>(0.0, 1.0)(*_rand);
}

int RandNumber::Random(int inclusiveMin, int exclusiveMax) {
    if (!_rand) ResetRandom();
    // An empty range must stop here, since the distribution requires its minimum not to exceed its
    // maximum.
    if (exclusiveMax <= inclusiveMin) return inclusiveMin;
    return std::uniform_int_distribution<int>(inclusiveMin, exclusiveMax - 1)(*_rand);
}

float RandNumber::Random(float inclusiveMin, float inclusiveMax) {
    const float span = inclusiveMax - inclusiveMin;
    return static_cast<float>(static_cast<double>(inclusiveMin) + NextDouble() * span);
}

float RandNumber::Random01() {
    return static_cast<float>(NextDouble());
}

}  // namespace game_template
