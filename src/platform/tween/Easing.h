#pragma once
// The ease curves: each maps the elapsed fraction of a tween (0..1) to the
// fraction of the way from its start value to its end value. The in, out and
// in-out curves are Robert Penner's easing equations; spring and punch are
// ours and written out in docs/tweens.md.
#include "platform/tween/EaseType.h"

namespace engine {

class Easing {
  public:
    // The curve's value at t (0 = start, 1 = end); t outside 0..1 is clamped.
    // 0 at t = 0 and 1 at t = 1 for every curve except punch, which ends at 0.
    // Back, elastic and spring go outside 0..1 on the way.
    static double evaluate(EaseType type, double t);

    // Spring: 1 - e^(-springDamping t) cos(springFrequency t).
    static constexpr double springDamping = 5.0;
    static constexpr double springFrequency = 2.5 * 3.14159265358979323846;
    // Punch: e^(-punchDamping t) sin(punchFrequency t), scaled so that its
    // first swing reaches exactly 1.
    static constexpr double punchDamping = 4.0;
    static constexpr double punchFrequency = 6.0 * 3.14159265358979323846;
};

}  // namespace engine
