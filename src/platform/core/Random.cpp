/*
 * Draws numbers from one shared generator, built on first use, so seeding it affects both kinds of
 * range.
 */
#include "platform/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}
}  // namespace

int Random::range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max)(generator());
}

float Random::range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(generator());
}

void Random::seed(uint32_t value) { generator().seed(value); }

}  // namespace engine
