/*
 * Checks the chi-square tests that ask whether the dice look fair, once by the six faces and once
 * by the sixteen totals from 3 to 18. The tail probability is tested by itself first, then the
 * full check on hand-worked counts, then the rule that a result needs enough sessions before it
 * may be called unlikely.
 */
#include "models/fairness_check.h"

#include <gtest/gtest.h>

#include <numeric>

namespace orvane {
namespace {

// Upper-tail probabilities worked out independently (the closed form of the chi-square tail
// for an odd number of degrees of freedom), among them the textbook 5 % and 1 % quantiles.
TEST(FairnessCheck, ChiSquareTailMatchesKnownValues)
{
    const struct {
        double chiSquare;
        int degreesOfFreedom;
        double p;
    } cases[] = {
        {0.0, 5, 1.0},
        {1.0, 5, 0.9625657732472963},
        {6.0, 5, 0.3062189184132784},
        {11.0705, 5, 0.05},
        {15.0863, 5, 0.01},
        {24.9958, 15, 0.05},
        {30.5779, 15, 0.01},
        {40.0, 15, 0.0004534981351022346},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chiSquare << " with " << c.degreesOfFreedom);
        EXPECT_NEAR(chiSquarePValue(c.chiSquare, c.degreesOfFreedom), c.p, 1e-6);
    }
}

// Index i stands for the total i + 3. Each total gets its number of ways times perWay, so 5 gives
// 216 * 5 = 1080 sessions with no deviation at all.
std::array<qint64, 16> fairTotals(qint64 perWay)
{
    std::array<qint64, 16> totals {};
    for (std::size_t i = 0; i < totals.size(); ++i) {
        totals[i] = FairnessCheck::waysToMakeTotal()[i] * perWay;
    }
    return totals;
}

TEST(FairnessCheck, HandWorkedFacesAndTotals)
{
    // Three dice have 6 * 6 * 6 = 216 ordered results, and the ways must add up to them.
    EXPECT_EQ(std::accumulate(FairnessCheck::waysToMakeTotal().begin(),
                  FairnessCheck::waysToMakeTotal().end(), 0),
        216);

    // 1080 sessions, the totals exactly as fair dice make them, then 10 moved from 10 to 3:
    // (10^2)/5 + (10^2)/135.
    std::array<qint64, 16> totals = fairTotals(5);
    FairnessCheck check = FairnessCheck::of({540, 540, 540, 540, 540, 540}, totals);
    EXPECT_EQ(check.sessions, 1080);
    EXPECT_EQ(check.totals.chiSquare, 0.0);
    EXPECT_EQ(check.totals.pValue, 1.0);
    // Total 3 can be made in 1 way and total 10 in 27, hence 5 and 135 expected among 1080
    // sessions.
    EXPECT_EQ(check.totals.expected[0], 5.0);
    EXPECT_EQ(check.totals.expected[7], 135.0);
    // Degrees of freedom are one less than the number of classes: 6 faces, 16 totals.
    EXPECT_EQ(check.faces.degreesOfFreedom, 5);
    EXPECT_EQ(check.totals.degreesOfFreedom, 15);
    // Moving sessions keeps their number at 1080, so the expected counts stay the same and only
    // the two changed totals contribute: 20 + 0.74.
    totals[0] += 10;
    totals[7] -= 10;
    check = FairnessCheck::of({540, 540, 540, 540, 540, 540}, totals);
    EXPECT_NEAR(check.totals.chiSquare, 20.74074074074074, 1e-9);
    EXPECT_NEAR(check.totals.pValue, 0.14531925286895606, 1e-6);
    EXPECT_FALSE(check.totals.unlikelyFair());

    // 20 sessions, 60 faces, 10 of each expected: (36 + 4 + 1 + 0 + 1 + 4) / 10.
    totals = {};
    totals[7] = 20;
    check = FairnessCheck::of({16, 8, 9, 10, 9, 8}, totals);
    EXPECT_NEAR(check.faces.chiSquare, 4.6, 1e-12);
    EXPECT_NEAR(check.faces.pValue, 0.4666162741153307, 1e-6);
    EXPECT_TRUE(check.faces.judged());
    EXPECT_FALSE(check.totals.judged());  // 20 of 1080
    EXPECT_EQ(check.totals.moreNeeded, 1060);
    EXPECT_FALSE(check.totals.unlikelyFair());  // not judged, whatever it looks like
}

TEST(FairnessCheck, EnoughSessionsAndAVerdict)
{
    // Faces need 10 sessions (30 faces, 5 of each expected) and totals need 1080 (5 expected for
    // the rarest). In the fourth row one face came 30 times: (25^2 + 5 * 5^2) / 5 = 150.
    const struct {
        std::array<qint64, 6> faces;
        qint64 sessions;
        qint64 facesMoreNeeded;
        qint64 totalsMoreNeeded;
        bool facesUnlikely;
    } cases[] = {
        {{}, 0, 10, 1080, false},
        {{5, 5, 5, 5, 4, 3}, 9, 1, 1071, false},
        {{5, 5, 5, 5, 5, 5}, 10, 0, 1070, false},
        {{30, 0, 0, 0, 0, 0}, 10, 0, 1070, true},  // χ² 150
        {{1080, 540, 540, 540, 540, 0}, 1080, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sessions);
        std::array<qint64, 16> totals {};
        // Puts the sessions in one total so that both arrays describe the same number of sessions;
        // the verdict on the totals is not looked at in this loop.
        totals[7] = c.sessions;
        const FairnessCheck check = FairnessCheck::of(c.faces, totals);
        EXPECT_EQ(check.faces.moreNeeded, c.facesMoreNeeded);
        EXPECT_EQ(check.totals.moreNeeded, c.totalsMoreNeeded);
        EXPECT_EQ(check.faces.unlikelyFair(), c.facesUnlikely);
    }
    // Every session a 10: far from fair.
    std::array<qint64, 16> loaded {};
    // 1080 seen against 135 expected gives 945^2 / 135 = 6615, and the empty totals add 945 more.
    loaded[7] = 1080;
    EXPECT_TRUE(FairnessCheck::of({540, 540, 540, 540, 540, 540}, loaded).totals.unlikelyFair());
}

}  // namespace
}  // namespace orvane
