/*
 * Runs one chi-square test twice over the same sessions: on the faces with three draws per
 * session, and on the totals with one. The session count comes from totalCounts alone, so
 * faceCounts must cover the same sessions.
 */
#include "models/fairness_check.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvane {

namespace {

// `observed` against `probabilities` over `sessions` draws of `perSession` each.
FairnessTest testOf(const std::vector<qint64>& observed, const std::vector<double>& probabilities,
    qint64 sessions, int perSession)
{
    FairnessTest test;
    test.observed = observed;
    // One less than the number of cells, because the counts must add up to the number of draws.
    test.degreesOfFreedom = static_cast<int>(observed.size()) - 1;
    const double draws = static_cast<double>(sessions) * perSession;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double expected = draws * probabilities[i];
        test.expected.push_back(expected);
        // Without sessions every expected count is 0; skipping the division leaves the statistic
        // at 0 instead of NaN.
        if (expected > 0.0) {
            const double gap = static_cast<double>(observed[i]) - expected;
            test.chiSquare += gap * gap / expected;
        }
    }
    // The rarest cell sets how many sessions every expected count needs.
    const double rarest = *std::min_element(probabilities.begin(), probabilities.end());
    // Faces need 5 / (1/6 * 3) = 10 sessions, totals 5 / (1/216) = 1080. The small subtraction
    // stops a rounding error just above a whole number from being raised to the next one.
    const auto needed = static_cast<qint64>(
        std::ceil(FairnessCheck::kMinimumExpected / (rarest * perSession) - 1e-9));
    test.moreNeeded = std::max<qint64>(0, needed - sessions);
    // judged() reads moreNeeded, so this has to follow its assignment. Until the test is judged,
    // the p-value stays at 1.
    test.pValue = test.judged() ? chiSquarePValue(test.chiSquare, test.degreesOfFreedom) : 1.0;
    return test;
}

}  // namespace

bool FairnessTest::unlikelyFair() const
{
    return judged() && pValue < FairnessCheck::kUnlikely;
}

const std::array<int, 16>& FairnessCheck::waysToMakeTotal()
{
    // Index i stands for total i + 3: a total of 3 has 1 way, 10 and 11 have 27 each.
    static const std::array<int, 16> ways {
        1, 3, 6, 10, 15, 21, 25, 27, 27, 25, 21, 15, 10, 6, 3, 1};
    return ways;
}

FairnessCheck FairnessCheck::of(
    const std::array<qint64, 6>& faceCounts, const std::array<qint64, 16>& totalCounts)
{
    FairnessCheck check;
    check.sessions = std::accumulate(totalCounts.begin(), totalCounts.end(), qint64 {0});
    check.faces = testOf(std::vector(faceCounts.begin(), faceCounts.end()),
        std::vector(6, 1.0 / 6.0), check.sessions, 3);
    std::vector<double> totalShares;
    for (const int ways : waysToMakeTotal()) {
        totalShares.push_back(ways / 216.0);
    }
    check.totals = testOf(
        std::vector(totalCounts.begin(), totalCounts.end()), totalShares, check.sessions, 1);
    return check;
}

double chiSquarePValue(double chiSquare, int degreesOfFreedom)
{
    const boost::math::chi_squared distribution(degreesOfFreedom);
    // The complement gives the upper tail directly; 1 - cdf would lose the digits of a very small
    // probability.
    return boost::math::cdf(boost::math::complement(distribution, chiSquare));
}

}  // namespace orvane
