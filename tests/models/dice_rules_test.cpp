/*
 * Checks that three dice are classed by their total alone, as a type and as a code.
 */
#include "models/dice_rules.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(DiceRules, ClassifiesByTotalIncludingTriples)
{
    struct Case {
        int d1, d2, d3;
        Outcome outcome;
        const char* code;
    };
    // The boundary lies between 3+3+4 = 10, still XIU, and 3+4+4 = 11, already TAI. Triples get no
    // outcome of their own: 4+4+4 = 12 is plain TAI.
    const Case cases[] = {
        {1, 1, 1, Outcome::Xiu, "XIU"},
        {3, 3, 3, Outcome::Xiu, "XIU"},
        {3, 3, 4, Outcome::Xiu, "XIU"},
        {3, 4, 4, Outcome::Tai, "TAI"},
        {4, 4, 4, Outcome::Tai, "TAI"},
        {5, 5, 5, Outcome::Tai, "TAI"},
        {6, 6, 6, Outcome::Tai, "TAI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d1 << c.d2 << c.d3);
        EXPECT_EQ(DiceRules::outcomeFromDice(c.d1, c.d2, c.d3), c.outcome);
        EXPECT_EQ(DiceRules::codeFromDice(c.d1, c.d2, c.d3), QString::fromLatin1(c.code));
    }
}

}  // namespace
}  // namespace orvane
