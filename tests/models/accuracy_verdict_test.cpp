/*
 * Checks the confidence interval around a share of correct predictions, the verdict drawn from it
 * and the number of sessions still wanted.
 */
#include "models/accuracy_verdict.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(AccuracyVerdict, WilsonIntervalAndVerdictAgainstChance)
{
    struct Case {
        qint64 correct;
        qint64 completed;
        double low;
        double high;
        Verdict verdict;
        // Counts up to 381 completed sessions: 29 leaves 352 and 381 leaves 0. It is separate from
        // the verdict, which is already given at 30.
        qint64 moreNeeded;
    };
    // Intervals worked out by hand from the Wilson formula with z = 1.95996.
    const Case cases[] = {
        {17, 29, 0.4074, 0.7449, Verdict::TooFewToJudge, 352},
        {0, 30, 0.0, 0.1135, Verdict::WorseThanChance, 351},
        {15, 30, 0.3315, 0.6685, Verdict::NoDifferentFromChance, 351},
        {30, 30, 0.8865, 1.0, Verdict::BetterThanChance, 351},
        {550, 1000, 0.5190, 0.5806, Verdict::BetterThanChance, 0},
        {480, 1000, 0.4492, 0.5110, Verdict::NoDifferentFromChance, 0},
        {190, 381, 0.4487, 0.5487, Verdict::NoDifferentFromChance, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.correct) + "/" + std::to_string(c.completed));
        const AccuracyVerdict v = AccuracyVerdict::of(c.correct, c.completed);
        // The table has four decimals, so the tolerance is half a unit of the last one.
        EXPECT_NEAR(v.low, c.low, 5e-5);
        EXPECT_NEAR(v.high, c.high, 5e-5);
        EXPECT_EQ(v.verdict, c.verdict);
        EXPECT_EQ(v.moreNeeded, c.moreNeeded);
    }
}

}  // namespace
}  // namespace orvane
