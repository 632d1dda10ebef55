/*
 * Checks how well stated TAI percentages match what happened, compared with always saying 50 %.
 * Sessions are added one by one to a CalibrationTally, whose result gives the Brier score (the
 * mean squared error of the forecast), the skill, the mean difference from even odds with its
 * interval, a verdict and the bins. The two helpers build histories and run them through the
 * tally. Expected figures are worked out by hand.
 */
#include "models/calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace orvane {
namespace {

// Pairs are the percentage given to TAI and whether TAI came. Each call starts from a fresh tally,
// so nothing carries over between cases.
Calibration of(const std::vector<std::pair<double, bool>>& sessions)
{
    CalibrationTally tally;
    for (const auto& [percent, tai] : sessions) {
        tally.add(percent, tai);
    }
    return tally.result();
}

// `count` sessions alternating TAI and XIU, each given `taiPercent(tai)`.
template <typename Percent>
std::vector<std::pair<double, bool>> alternating(int count, Percent taiPercent)
{
    std::vector<std::pair<double, bool>> sessions;
    for (int i = 0; i < count; ++i) {
        const bool tai = i % 2 == 0;
        sessions.emplace_back(taiPercent(tai), tai);
    }
    return sessions;
}

TEST(Calibration, ScoresEachKindOfForecasterAgainstEvenOdds)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, bool>> sessions;
        double brier;
        double skill;
        double meanDifference;
        CalibrationVerdict verdict;
    };
    // Even odds score 0.25 per session. The confidently wrong forecaster gives 10 % to what
    // happens, an error of 0.9 squared, 0.81: skill 1 - 0.81 / 0.25 = -2.24, difference 0.25 -
    // 0.81 = -0.56. The last row has a perfect score but 29 sessions, so it gets no judgement.
    const Case cases[] = {
        {"perfect", alternating(40, [](bool tai) { return tai ? 100.0 : 0.0; }), 0.0, 1.0, 0.25,
            CalibrationVerdict::BetterThanEvenOdds},
        {"always 50/50", alternating(40, [](bool) { return 50.0; }), 0.25, 0.0, 0.0,
            CalibrationVerdict::NoBetterSoFar},
        {"confidently wrong", alternating(40, [](bool tai) { return tai ? 10.0 : 90.0; }), 0.81,
            1.0 - 0.81 / 0.25, 0.25 - 0.81, CalibrationVerdict::WorseThanEvenOdds},
        {"perfect but too few", alternating(29, [](bool tai) { return tai ? 100.0 : 0.0; }), 0.0,
            1.0, 0.25, CalibrationVerdict::TooFewToJudge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Calibration result = of(c.sessions);
        EXPECT_EQ(result.sessions, static_cast<qint64>(c.sessions.size()));
        // The figures are optional and are dereferenced unchecked, so a case added to the table
        // needs at least one valid session.
        EXPECT_NEAR(*result.brier, c.brier, 1e-12);
        EXPECT_NEAR(*result.skill, c.skill, 1e-12);
        EXPECT_NEAR(*result.meanDifference, c.meanDifference, 1e-12);
        EXPECT_EQ(result.verdict, c.verdict);
    }
    // 30 sessions are the threshold, tested from both sides.
    EXPECT_EQ(of(alternating(29, [](bool) { return 50.0; })).moreNeeded, 1);
    EXPECT_EQ(of(alternating(30, [](bool) { return 50.0; })).moreNeeded, 0);
}

TEST(Calibration, AHandComputedHistoryAndItsBins)
{
    // Errors 0.16, 0.36, 0.09, 0; differences 0.09, -0.11, 0.16, 0.25.
    const Calibration result = of({{60.0, true}, {60.0, false}, {70.0, true}, {100.0, true}});
    EXPECT_NEAR(*result.brier, 0.61 / 4.0, 1e-12);
    EXPECT_NEAR(*result.meanDifference, 0.39 / 4.0, 1e-12);
    // Squared deviations from 0.0975 sum to 0.070275: sd (n − 1) sqrt(0.070275 / 3), half-width
    // 1.96 sd / sqrt(4).
    const double half = 1.96 * std::sqrt(0.070275 / 3.0) / 2.0;
    // The half-width is about 0.15, so the interval runs from about -0.05 to 0.25.
    EXPECT_NEAR(result.differenceInterval->low, 0.0975 - half, 1e-12);
    EXPECT_NEAR(result.differenceInterval->high, 0.0975 + half, 1e-12);
    // Bins without sessions are left out, so positions in this list are not fixed to percentages;
    // fromPercent tells which bin it is.
    ASSERT_EQ(result.bins.size(), 3u);  // 60–70 %, 70–80 % and 90–100 % (which holds 100)
    EXPECT_EQ(result.bins[0].fromPercent, 60);
    EXPECT_EQ(result.bins[0].sessions, 2);
    EXPECT_DOUBLE_EQ(result.bins[0].meanPercent, 60.0);
    EXPECT_DOUBLE_EQ(result.bins[0].taiShare, 0.5);
    EXPECT_EQ(result.bins[0].taiInterval, wilsonInterval(1, 2));
    // A percentage on a boundary belongs to the bin that starts there: 70 is in 70–80, not 60–70.
    EXPECT_EQ(result.bins[1].fromPercent, 70);
    EXPECT_DOUBLE_EQ(result.bins[1].taiShare, 1.0);
    EXPECT_EQ(result.bins[2].fromPercent, 90);
    EXPECT_DOUBLE_EQ(result.bins[2].meanPercent, 100.0);
}

TEST(Calibration, NoPercentagesGiveNoFigures)
{
    const Calibration result = of({});
    EXPECT_EQ(result.sessions, 0);
    // With no sessions the mean would divide by zero, so the figures are absent rather than 0,
    // which would read as a perfect score.
    EXPECT_FALSE(result.brier);
    EXPECT_FALSE(result.differenceInterval);
    EXPECT_TRUE(result.bins.empty());
    EXPECT_EQ(result.verdict, CalibrationVerdict::TooFewToJudge);
    EXPECT_EQ(result.moreNeeded, Calibration::kMinimumToJudge);
    EXPECT_FALSE(of({{70.0, true}}).differenceInterval);  // one session has no spread
    // A percentage out of range, as another program may store, is no forecast: left out.
    const Calibration outOfRange
        = of({{-5.0, true}, {150.0, false}, {std::nan(""), true}, {INFINITY, true}, {100.0, true}});
    // Of the five pairs, the one with 100 % counts. A NaN or an infinity let into the sums would
    // spoil each figure made from them.
    EXPECT_EQ(outOfRange.sessions, 1);
    EXPECT_EQ(outOfRange.brier, 0.0);
}

}  // namespace
}  // namespace orvane
