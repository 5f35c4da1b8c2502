// The ease curves: Penner's equations checked against his own (t, b, c, d)
// forms written out below, a few published values, our spring and punch,
// and the stored order of the 33 types.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/tween/Easing.h"

using engine::EaseType;
using engine::Easing;

namespace {

// Robert Penner's easing equations as he published them: t is the time
// since the start, b the start value, c the change, d the duration.
constexpr double PI = 3.14159265358979323846;
using Penner = std::function<double(double t, double b, double c, double d)>;

// Dividing by d first turns the time into a fraction from 0 to 1, the pattern most forms here
// follow. Halfway, 0.5 * 0.5 gives a quarter of the change.
double inQuad(double t, double b, double c, double d) {
    t /= d;
    return c * t * t + b;
}
// The same as 1 - (1 - t)^2, which is inQuad turned around: halfway, -0.5 * -1.5 gives 0.75 of the
// change.
double outQuad(double t, double b, double c, double d) {
    t /= d;
    return -c * t * (t - 2) + b;
}
// Dividing by d / 2 makes t run from 0 to 2, so each half covers one unit of time and half of the
// change. At a quarter of the time t is 0.5 and the result c / 8; at three quarters it is 0.875 c.
// The halves meet at c / 2.
double inOutQuad(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
double inCubic(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t + b;
}
// Here t runs from -1 to 0, so its cube is negative and the + 1 lifts it to the range 0 to 1.
// Halfway: -0.125 + 1 = 0.875.
double outCubic(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
// Subtracting 2 makes the second half run from -1 to 0. At the joint, t = -1 gives c / 2 * (-1 +
// 2) = c / 2, where the first half ends.
double inOutCubic(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
double inQuart(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t + b;
}
// An even power loses the sign of t, so unlike outCubic this form subtracts 1 and negates:
// halfway, -(0.0625 - 1) = 0.9375.
double outQuart(double t, double b, double c, double d) {
    t = t / d - 1;
    return -c * (t * t * t * t - 1) + b;
}
// The second half needs the flipped signs of outQuart. At the joint, -c / 2 * (1 - 2) = c / 2.
double inOutQuart(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}
double inQuint(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
// With an odd power the signs are those of outCubic again; halfway gives 1 - 0.03125 = 0.96875.
double outQuint(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
double inOutQuint(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
// A quarter turn of the cosine, falling from 1 to 0 and turned over by -c and + c. Halfway this is
// 1 - cos(45 degrees), about 0.293 of the change.
double inSine(double t, double b, double c, double d) {
    return -c * std::cos(t / d * (PI / 2)) + c + b;
}
double outSine(double t, double b, double c, double d) {
    return c * std::sin(t / d * (PI / 2)) + b;
}
// Half a turn of the cosine, so the speed is zero at both ends. A quarter of the way gives (1 -
// cos(45 degrees)) / 2, about 0.146.
double inOutSine(double t, double b, double c, double d) {
    return -c / 2 * (std::cos(PI * t / d) - 1) + b;
}
// The power is 2^-10 at the start, not 0, so without the test for t == 0 the curve would begin c /
// 1024 away from b. Halfway it gives 2^-5 = 1/32.
double inExpo(double t, double b, double c, double d) {
    return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
}
// The mirrored case: at the end the power leaves c / 1024 missing, so t == d returns the exact end
// value.
double outExpo(double t, double b, double c, double d) {
    return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
}
// Both ends need their exact value here. In the middle the first half rises to c / 2 * 2^0 and the
// second starts at c / 2 * (-1 + 2), so they join at c / 2.
double inOutExpo(double t, double b, double c, double d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
}
// Follows a quarter of the unit circle. The root needs t within -1 to 1, so a time past d would
// give NaN. Halfway: 1 - sqrt(0.75), about 0.134.
double inCirc(double t, double b, double c, double d) {
    t /= d;
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}
double outCirc(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}
// Each half is a quarter circle of half height. At the joint both roots are 0, which leaves c / 2
// from either side.
double inOutCirc(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
double linearTween(double t, double b, double c, double d) {
    return c * t / d + b;
}
// Four pieces of one parabola, with the time split at 1, 2 and 2.5 parts of 2.75. The factor
// 7.5625 is 2.75 squared, so the first piece reaches exactly 1 at 1 / 2.75. Each later piece
// starts and ends at 1 and dips in between.
double outBounce(double t, double b, double c, double d) {
    t /= d;
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        // Moves t to the middle of the hop, its lowest point at 0.75. At either edge the offset is
        // 0.5 / 2.75, adding 0.25, so the hop meets its neighbours at 1.
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + .75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + .9375) + b;
    }
    // The last hop is centred on 2.625 and ends at 2.75, so t = 1 gives 0.015625 + 0.984375 = 1.
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + .984375) + b;
}
// Runs outBounce backwards in time and takes it from the full change. The inner call gets 0 as its
// start, because b is added once outside. At a quarter of the time: 1 - 0.97265625 = 0.02734375.
double inBounce(double t, double b, double c, double d) {
    return c - outBounce(d - t, 0, c, d) + b;
}
// Each half plays a full bounce at double speed and half height. At t = d / 2 the second branch
// starts from outBounce(0) = 0, leaving c / 2.
double inOutBounce(double t, double b, double c, double d) {
    if (t < d / 2) return inBounce(t * 2, 0, c, d) * .5 + b;
    return outBounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
}
// The bracket is negative until t reaches s / (s + 1), about 0.63, so the curve first pulls back
// behind its start, by about a tenth of the change at most. Halfway: 0.25 * (1.35079 - 1.70158) =
// -0.0876975.
double inBack(double t, double b, double c, double d) {
    const double s = 1.70158;
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}
double outBack(double t, double b, double c, double d) {
    const double s = 1.70158;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
// Each half moves through only half the change, which would halve the pull-back too; the larger s,
// about 2.595, brings it back to about a tenth of the whole change.
double inOutBack(double t, double b, double c, double d) {
    double s = 1.70158 * 1.525;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
// A sine whose swing grows as 2^(10 t). The shift s is a quarter period, so at the end the sine
// stands at -1 and the result is exactly c. At the start it would still give -c / 2048, which the
// test for t == 0 removes.
double inElastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    // In this form p and s are times in the unit of d, which is why t is multiplied by d again
    // inside the sine.
    const double p = d * .3, a = c, s = p / 4;
    t -= 1;
    return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
}
// The swing dies away instead. The start works out by itself, as c - c = 0, but the end would lie
// c / 2048 too far, so t == 1 returns the exact value.
double outElastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const double p = d * .3, a = c, s = p / 4;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) + c + b;
}
double inOutElastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    // From here t counts half durations, so the end is tested as 2 and not as 1.
    t /= d / 2;
    if (t == 2) return b + c;
    // The period is half as long again as in the one-sided forms. At t = 1 the sine is -1 in both
    // branches, so they join at c / 2.
    const double p = d * (.3 * 1.5), a = c, s = p / 4;
    if (t < 1) {
        t -= 1;
        return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
    }
    t -= 1;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) * .5 + c + b;
}

// Pairs an engine curve with the reference form it must match; the name serves as test name and as
// printed value.
struct PennerCase {
    const char* name;
    EaseType type;
    Penner equation;
    friend void PrintTo(const PennerCase& c, std::ostream* os) { *os << c.name; }
};

class PennerCurve : public testing::TestWithParam<PennerCase> {};

TEST_P(PennerCurve, MatchesThePublishedEquationAtQuarterSteps) {
    // A start, change and duration far from 0 and 1, so that a curve that
    // confuses them cannot pass by luck.
    const double b = 2.0, c = -3.5, d = 1.6;
    // The ends reach the special cases that compare with == 0 and == d, which works because 1.0 *
    // d is exactly d. The step at 0.5 falls on the joint of the two-part curves.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const double published = GetParam().equation(t * d, b, c, d);
        // The engine curve takes and returns fractions, while the reference form works in its own
        // units. Multiplying by c and adding b brings the two together; with c negative the curve
        // falls from 2.0 to -1.5.
        EXPECT_NEAR(b + c * Easing::evaluate(GetParam().type, t), published, 1e-9) << "t = " << t;
    }
}

// Covers 31 of the 33 types. Spring and punch have no reference form above and get their own
// tests.
INSTANTIATE_TEST_SUITE_P(
    Ease, PennerCurve,
    testing::Values(PennerCase{"inQuad", EaseType::InQuad, inQuad},
                    PennerCase{"outQuad", EaseType::OutQuad, outQuad},
                    PennerCase{"inOutQuad", EaseType::InOutQuad, inOutQuad},
                    PennerCase{"inCubic", EaseType::InCubic, inCubic},
                    PennerCase{"outCubic", EaseType::OutCubic, outCubic},
                    PennerCase{"inOutCubic", EaseType::InOutCubic, inOutCubic},
                    PennerCase{"inQuart", EaseType::InQuart, inQuart},
                    PennerCase{"outQuart", EaseType::OutQuart, outQuart},
                    PennerCase{"inOutQuart", EaseType::InOutQuart, inOutQuart},
                    PennerCase{"inQuint", EaseType::InQuint, inQuint},
                    PennerCase{"outQuint", EaseType::OutQuint, outQuint},
                    PennerCase{"inOutQuint", EaseType::InOutQuint, inOutQuint},
                    PennerCase{"inSine", EaseType::InSine, inSine},
                    PennerCase{"outSine", EaseType::OutSine, outSine},
                    PennerCase{"inOutSine", EaseType::InOutSine, inOutSine},
                    PennerCase{"inExpo", EaseType::InExpo, inExpo},
                    PennerCase{"outExpo", EaseType::OutExpo, outExpo},
                    PennerCase{"inOutExpo", EaseType::InOutExpo, inOutExpo},
                    PennerCase{"inCirc", EaseType::InCirc, inCirc},
                    PennerCase{"outCirc", EaseType::OutCirc, outCirc},
                    PennerCase{"inOutCirc", EaseType::InOutCirc, inOutCirc},
                    PennerCase{"linear", EaseType::Linear, linearTween},
                    PennerCase{"inBounce", EaseType::InBounce, inBounce},
                    PennerCase{"outBounce", EaseType::OutBounce, outBounce},
                    PennerCase{"inOutBounce", EaseType::InOutBounce, inOutBounce},
                    PennerCase{"inBack", EaseType::InBack, inBack},
                    PennerCase{"outBack", EaseType::OutBack, outBack},
                    PennerCase{"inOutBack", EaseType::InOutBack, inOutBack},
                    PennerCase{"inElastic", EaseType::InElastic, inElastic},
                    PennerCase{"outElastic", EaseType::OutElastic, outElastic},
                    PennerCase{"inOutElastic", EaseType::InOutElastic, inOutElastic}),
    [](const testing::TestParamInfo<PennerCase>& info) { return std::string(info.param.name); });

// Values that can be worked out by hand from the equations (the bounce hop
// heights, Penner's back constant), guarding against a shared slip in both
// the curves and the forms above.
struct KnownValue {
    EaseType type;
    double t, value;
};

TEST(Ease, KnownValues) {
    // The first case, for example: 0.5 * 2.75 = 1.375 lies in the second hop, 0.125 before its
    // middle, so the height is 0.75 + 0.125 squared = 0.765625. The second case is the bottom of
    // that hop.
    const KnownValue cases[] = {
        {EaseType::OutBounce, 0.5, 0.765625},
        {EaseType::OutBounce, 1.5 / 2.75, 0.75},
        {EaseType::InBack, 0.5, -0.0876975},
        {EaseType::OutBack, 0.5, 1.0876975},
        {EaseType::InQuart, 0.5, 0.0625},
        {EaseType::OutCubic, 0.5, 0.875},
        {EaseType::InExpo, 0.5, 1.0 / 32},
        {EaseType::InOutSine, 0.25, (1 - std::sqrt(0.5)) / 2},
        {EaseType::InElastic, 0.5, -0.015625},
    };
    for (const KnownValue& k : cases)
        EXPECT_NEAR(Easing::evaluate(k.type, k.t), k.value, 1e-7)
            << engine::easeTypeName(k.type) << " at " << k.t;
}

// Extremes of a curve over its whole run, and how calm it is when it ends.
struct CurveShape {
    double lowest, highest;
    double lastSwing;  // largest distance from the end value over the last 10 %
};

CurveShape shapeOf(EaseType type) {
    // The bounds start at the wrong extremes, so the first sample replaces both.
    CurveShape s{1e9, -1e9, 0};
    const double end = Easing::evaluate(type, 1.0);
    // Takes 1001 samples, 0.001 apart. A peak between two samples is read slightly too low, so
    // callers compare with a small margin.
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0, v = Easing::evaluate(type, t);
        s.lowest = std::min(s.lowest, v);
        s.highest = std::max(s.highest, v);
        // Measured from the curve's own end value, so it also works for punch, which ends at 0.
        if (t >= 0.9) s.lastSwing = std::max(s.lastSwing, std::fabs(v - end));
    }
    return s;
}

TEST(Ease, SpringOvershootsTheTargetAndSettlesOnIt) {
    EXPECT_DOUBLE_EQ(Easing::evaluate(EaseType::Spring, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(Easing::evaluate(EaseType::Spring, 1.0), 1.0);
    const CurveShape s = shapeOf(EaseType::Spring);
    // The curve is about 1.135 at t = 0.4, as checked below, so 1.1 leaves some room.
    EXPECT_GT(s.highest, 1.1);  // overshoots by more than a tenth
    EXPECT_GE(s.lowest, 0.0);   // never pulls back behind the start
    EXPECT_LT(s.lastSwing, 0.02);
    // The first overshoot comes where cos(2.5 pi t) is -1.
    EXPECT_NEAR(Easing::evaluate(EaseType::Spring, 0.4), 1 + std::exp(-2.0), 1e-9);
}

TEST(Ease, PunchLeavesTowardTheTargetAndShakesBackToTheStart) {
    EXPECT_DOUBLE_EQ(Easing::evaluate(EaseType::Punch, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(Easing::evaluate(EaseType::Punch, 1.0), 0.0);
    EXPECT_GT(Easing::evaluate(EaseType::Punch, 0.05), 0.5);  // first toward the target
    const CurveShape s = shapeOf(EaseType::Punch);
    EXPECT_NEAR(s.highest, 1.0, 1e-4);  // the first swing reaches the target
    EXPECT_LT(s.lowest, -0.3);          // and swings back past the start
    EXPECT_LT(s.lastSwing, 0.05);       // dying away at the end
    // Each swing is smaller than the one before.
    double previous = 2;
    for (int k = 0; k < 6; ++k) {
        // Takes the middle of each of six equal slices: 1/12, 3/12 and so on up to 11/12. The
        // absolute value lets swings to either side be compared by size.
        const double peak = std::fabs(Easing::evaluate(EaseType::Punch, (k + 0.5) / 6.0));
        EXPECT_LT(peak, previous) << "swing " << k;
        previous = peak;
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneButPunch) {
    // Walks the types by number, which relies on their values running from 0 to easeTypeCount - 1
    // without a gap.
    for (int i = 0; i < engine::easeTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        EXPECT_NEAR(Easing::evaluate(type, 0.0), 0.0, 1e-12) << engine::easeTypeName(type);
        EXPECT_NEAR(Easing::evaluate(type, 1.0), type == EaseType::Punch ? 0.0 : 1.0, 1e-12)
            << engine::easeTypeName(type);
        // Compared for exact equality: time outside 0 to 1 has to give the very result of the
        // nearest end.
        EXPECT_EQ(Easing::evaluate(type, 1.5), Easing::evaluate(type, 1.0)) << "clamped above";
        EXPECT_EQ(Easing::evaluate(type, -0.5), Easing::evaluate(type, 0.0)) << "clamped below";
    }
}

TEST(Ease, StoredOrderOfTheTypes) {
    // Pins each name to its number. A type inserted in the middle would shift those after it and
    // fail here.
    const std::pair<const char*, int> order[] = {
        {"inQuad", 0},     {"outQuad", 1},      {"inOutQuad", 2},   {"inCubic", 3},
        {"outCubic", 4},   {"inOutCubic", 5},   {"inQuart", 6},     {"outQuart", 7},
        {"inOutQuart", 8}, {"inQuint", 9},      {"outQuint", 10},   {"inOutQuint", 11},
        {"inSine", 12},    {"outSine", 13},     {"inOutSine", 14},  {"inExpo", 15},
        {"outExpo", 16},   {"inOutExpo", 17},   {"inCirc", 18},     {"outCirc", 19},
        {"inOutCirc", 20}, {"linear", 21},      {"spring", 22},     {"inBounce", 23},
        {"outBounce", 24}, {"inOutBounce", 25}, {"inBack", 26},     {"outBack", 27},
        {"inOutBack", 28}, {"inElastic", 29},   {"outElastic", 30}, {"inOutElastic", 31},
        {"punch", 32},
    };
    // The sizes must agree, so a type added to the engine fails this test until the table lists it
    // too.
    ASSERT_EQ(engine::easeTypeNames().size(), std::size(order));
    for (const auto& [name, index] : order) {
        // Goes from name to type, to number and back to the name, so the lookups must agree with
        // one another as well as with the table.
        auto byName = engine::easeTypeFromName(name);
        ASSERT_TRUE(byName.has_value()) << name;
        EXPECT_EQ(static_cast<int>(*byName), index) << name;
        EXPECT_EQ(engine::easeTypeFromIndex(index), byName) << name;
        EXPECT_EQ(engine::easeTypeName(*byName), name);
    }
    // The valid numbers are 0 to 32, so these are the first ones outside on either side.
    EXPECT_FALSE(engine::easeTypeFromIndex(33).has_value());
    EXPECT_FALSE(engine::easeTypeFromIndex(-1).has_value());
    EXPECT_FALSE(engine::easeTypeFromName("easeOutBounce").has_value());
}

}  // namespace
