/*
 * Checks the text made from floating-point and integer values: floats are rounded to seven
 * significant digits and lose trailing zeros, while integers are written in full.
 */
#include "platform/core/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    double value;
    const char* text;
};

class NumberFormatTest : public testing::TestWithParam<Case> {};

TEST_P(NumberFormatTest, FormatsWithSevenSignificantDigitsAndNoTrailingZeros) {
    EXPECT_EQ(engine::formatNumber(GetParam().value), GetParam().text);
}

// 0.9f widened to double is about 0.89999998, which seven digits turn back into 0.9. 1234567.8 has
// no digits left for a fraction and rounds up, and negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Floats, NumberFormatTest,
                         testing::Values(Case{0, "0"}, Case{-0.0, "0"}, Case{0.9f, "0.9"},
                                         Case{12.50, "12.5"}, Case{10000, "10000"},
                                         Case{1.0 / 3, "0.3333333"}, Case{-2.25, "-2.25"},
                                         Case{1234567.8, "1234568"}, Case{0.1f, "0.1"},
                                         Case{100, "100"}));

TEST(NumberFormat, IntegersArePlainDecimal) {
    EXPECT_EQ(engine::formatNumber(10000), "10000");
    EXPECT_EQ(engine::formatNumber(-3), "-3");
}

}  // namespace
