#pragma once
// The engine's random numbers: one generator for the run, seeded from the
// system at start-up; tests may seed it for repeatable runs.
#include <cstdint>

namespace engine {

class Random {
public:
    // A whole number from min to max, both included (max < min gives min).
    static int range(int min, int max);
    // A float from min (included) to max (excluded).
    static float range(float min, float max);
    static void seed(uint32_t value);
};

}  // namespace engine
