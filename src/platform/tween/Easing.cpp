#include "platform/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Every family is written as its "in" curve; the out curve is the in curve
// played backwards and upside down, the in-out curve runs the in curve over
// the first half and the out curve over the second. This reproduces Penner's
// equations exactly (checked against his own forms in the tests).
using Curve = double (*)(double);

template <Curve In>
double outOf(double t) {
    return 1.0 - In(1.0 - t);
}

template <Curve In>
double inOutOf(double t) {
    return t < 0.5 ? In(2.0 * t) / 2.0 : 1.0 - In(2.0 - 2.0 * t) / 2.0;
}

double quadIn(double t) {
    return t * t;
}
double cubicIn(double t) {
    return t * t * t;
}
double quartIn(double t) {
    return t * t * t * t;
}
double quintIn(double t) {
    return t * t * t * t * t;
}
double sineIn(double t) {
    return 1.0 - std::cos(t * kPi / 2.0);
}
double expoIn(double t) {
    return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
}
double circIn(double t) {
    return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
}

// Back overshoots by Penner's constant; his in-out form widens it by 1.525.
constexpr double kBack = 1.70158;
double backIn(double t) {
    return t * t * ((kBack + 1.0) * t - kBack);
}
double backInWide(double t) {
    constexpr double s = kBack * 1.525;
    return t * t * ((s + 1.0) * t - s);
}

// Elastic: period 0.3 of the duration (0.45 for in-out), amplitude 1.
double elasticInWithPeriod(double t, double period) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const double shift = period / 4.0;
    return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - shift) * 2.0 * kPi / period);
}
double elasticIn(double t) {
    return elasticInWithPeriod(t, 0.3);
}
double elasticInWide(double t) {
    return elasticInWithPeriod(t, 0.45);
}

// Bounce is given by its out curve: four parabolic hops of falling height.
double bounceOut(double t) {
    constexpr double k = 7.5625, w = 2.75;
    if (t < 1.0 / w) return k * t * t;
    if (t < 2.0 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}
double bounceIn(double t) {
    return 1.0 - bounceOut(1.0 - t);
}

double linear(double t) {
    return t;
}

double spring(double t) {
    if (t >= 1.0) return 1.0;
    return 1.0 - std::exp(-Easing::springDamping * t) * std::cos(Easing::springFrequency * t);
}

double punchPeak() {
    // The first maximum of e^(-a t) sin(w t) lies where tan(w t) = w / a.
    const double a = Easing::punchDamping, w = Easing::punchFrequency;
    const double t = std::atan(w / a) / w;
    return std::exp(-a * t) * std::sin(w * t);
}

double punch(double t) {
    static const double peak = punchPeak();
    if (t <= 0.0 || t >= 1.0) return 0.0;
    return std::exp(-Easing::punchDamping * t) * std::sin(Easing::punchFrequency * t) / peak;
}

// In stored order: the index is the EaseType's value.
// clang-format off
constexpr std::array<Curve, easeTypeCount> kCurves = {
    quadIn,  outOf<quadIn>,  inOutOf<quadIn>,
    cubicIn, outOf<cubicIn>, inOutOf<cubicIn>,
    quartIn, outOf<quartIn>, inOutOf<quartIn>,
    quintIn, outOf<quintIn>, inOutOf<quintIn>,
    sineIn,  outOf<sineIn>,  inOutOf<sineIn>,
    expoIn,  outOf<expoIn>,  inOutOf<expoIn>,
    circIn,  outOf<circIn>,  inOutOf<circIn>,
    linear,
    spring,
    bounceIn, bounceOut, inOutOf<bounceIn>,
    backIn,  outOf<backIn>,  inOutOf<backInWide>,
    elasticIn, outOf<elasticIn>, inOutOf<elasticInWide>,
    punch,
};
// clang-format on

}  // namespace

double Easing::evaluate(EaseType type, double t) {
    const auto index = static_cast<size_t>(type);
    if (index >= kCurves.size()) return std::clamp(t, 0.0, 1.0);
    if (!(t > 0.0)) t = 0.0;  // also NaN
    if (t > 1.0) t = 1.0;
    return kCurves[index](t);
}

}  // namespace engine
