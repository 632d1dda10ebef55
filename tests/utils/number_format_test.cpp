#include "utils/number_format.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(NumberFormat, FixedRoundsTheExactBinaryValueHalfAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.25, 1, "0.3"},  // exact half
        {-0.25, 1, "-0.3"},  // exact half, negative
        {0.35, 1, "0.3"},  // the double lies just below 0.35
        {0.05, 1, "0.1"},  // the double lies just above 0.05
        {1.005, 2, "1.00"},  // just below
        {99.95, 1, "100.0"},  // just above: carries into a new digit
        {57.5, 1, "57.5"}, {0.0, 1, "0.0"}, {-0.04, 1, "-0.0"}, {2.5, 0, "3"},
        {123456789.0, 2, "123456789.00"},
        {1e-320, 2, "0.00"},  // subnormal: the longest exact expansion
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixedHalfAwayFromZero(c.value, c.decimals), QString::fromLatin1(c.text))
            << c.text;
    }
}

TEST(NumberFormat, ShortestDecimalReadsBackAsTheSameDouble)
{
    EXPECT_EQ(shortestDecimal(57.5 + 42.6), QStringLiteral("100.1"));
    EXPECT_EQ(shortestDecimal(-0.9450000000000001), QStringLiteral("-0.9450000000000001"));
    EXPECT_EQ(shortestDecimal(5.364999999999999), QStringLiteral("5.364999999999999"));
}

}  // namespace
}  // namespace orvane
