#include "models/statistics_summary.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

StatisticsEntry labelled(bool correct)
{
    return {.predictedTai = true, .completed = true, .correct = correct, .actualDice = {1, 2, 3}};
}

// Oldest first in the text ("c" correct, "i" incorrect, "-" completed without a prediction,
// "o" open), returned newest first as the summary reads them.
std::vector<StatisticsEntry> history(std::string_view oldestFirst)
{
    std::vector<StatisticsEntry> entries;
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it) {
        switch (*it) {
        case 'c':
        case 'i':
            entries.push_back(labelled(*it == 'c'));
            break;
        case '-':
            entries.push_back({.completed = true, .actualDice = {6, 6, 5}});
            break;
        default:
            entries.push_back({.predictedXiu = true});
            break;
        }
    }
    return entries;
}

TEST(StatisticsSummary, EmptyHistory)
{
    const StatisticsSummary s = StatisticsSummary::fromNewestFirst({});
    EXPECT_EQ(s, StatisticsSummary {});
    EXPECT_EQ(s.accuracy(), std::nullopt);
}

TEST(StatisticsSummary, CountsAndStreaks)
{
    const StatisticsSummary s = StatisticsSummary::fromNewestFirst(history("ccicc-coo"));
    EXPECT_EQ(s.totalPredictions, 9);
    EXPECT_EQ(s.completedPredictions, 7);
    EXPECT_EQ(s.correctPredictions, 5);
    EXPECT_EQ(s.incorrectPredictions, 1);
    EXPECT_EQ(s.taiPredictions, 6);
    EXPECT_EQ(s.xiuPredictions, 2);
    // The completed record without a prediction does not break the run of three.
    EXPECT_EQ(s.maxCorrectStreak, 3);
    EXPECT_EQ(s.maxIncorrectStreak, 1);
    EXPECT_EQ(s.accuracy(), 5.0 / 7.0 * 100.0);
    EXPECT_EQ(s.last100Accuracy, std::nullopt);
    // The faces and totals of the completed sessions only: six of 1+2+3, one of 6+6+5.
    EXPECT_EQ(s.faceCounts, (std::array<qint64, 6> {6, 6, 6, 0, 1, 2}));
    std::array<qint64, 16> totals {};
    totals[6 - 3] = 6;
    totals[17 - 3] = 1;
    EXPECT_EQ(s.totalCounts, totals);
}

TEST(StatisticsSummary, WindowsTakeTheNewestLabelledRecords)
{
    // 99 labelled: no window yet; the 100th makes it.
    EXPECT_EQ(StatisticsSummary::fromNewestFirst(history(std::string(99, 'c'))).last100Accuracy,
        std::nullopt);
    EXPECT_EQ(
        StatisticsSummary::fromNewestFirst(history(std::string(100, 'c'))).last100Accuracy, 100.0);

    // 150 labelled: 50 old incorrect ones, then 100 new with 60 correct; unlabelled records in
    // between do not count.
    const std::string oldestFirst
        = std::string(50, 'i') + std::string(40, 'i') + "o-o" + std::string(60, 'c');
    const StatisticsSummary s = StatisticsSummary::fromNewestFirst(history(oldestFirst));
    EXPECT_EQ(s.last100Accuracy, 60.0);
    EXPECT_EQ(s.last500Accuracy, std::nullopt);
    EXPECT_EQ(s.maxIncorrectStreak, 90);
    EXPECT_EQ(s.maxCorrectStreak, 60);

    const StatisticsSummary big = StatisticsSummary::fromNewestFirst(
        history(std::string(250, 'i') + std::string(250, 'c')));
    EXPECT_EQ(big.last500Accuracy, 50.0);
    EXPECT_EQ(big.last100Accuracy, 100.0);
}

TEST(StatisticsSummary, RoadHoldsTheNewestCompletedSessionsOldestFirst)
{
    // Open records and their position do not count; a session without a prediction is a bead
    // without a mark.
    std::vector<StatisticsEntry> newestFirst;
    for (int i = 0; i < 130; ++i) {
        newestFirst.push_back({.completed = true,
            .correct = i % 3 == 0 ? std::nullopt : std::optional(i % 2 == 0),
            .actual = i % 2 == 0 ? Outcome::Tai : Outcome::Xiu,
            .actualTotal = 3 + i % 16,
            .actualDice = {1, 1, 1}});
        newestFirst.push_back({.predictedTai = true});
    }
    const StatisticsSummary s = StatisticsSummary::fromNewestFirst(newestFirst);
    ASSERT_EQ(s.road.size(), StatisticsSummary::kRoadLength);
    // The newest completed session (i = 0) is last; the oldest shown is i = 119.
    EXPECT_EQ(s.road.back(), (RoadBead {Outcome::Tai, 3, std::nullopt}));
    EXPECT_EQ(s.road.front(), (RoadBead {Outcome::Xiu, 3 + 119 % 16, false}));

    EXPECT_EQ(StatisticsSummary::fromNewestFirst(history("oo")).road.size(), 0u);
    EXPECT_EQ(StatisticsSummary::fromNewestFirst(history("c-io")).road.size(), 3u);
}

TEST(StatisticsSummary, RollingAccuracySlidesOverLabelledPredictions)
{
    EXPECT_TRUE(
        StatisticsSummary::fromNewestFirst(history(std::string(49, 'c'))).rollingAccuracy.empty());

    // 50 correct, then 50 incorrect, with completed sessions without a prediction and open
    // ones in between: 51 windows from 100 % down to 0 %.
    std::string oldestFirst
        = std::string(25, 'c') + "-o" + std::string(25, 'c') + std::string(50, 'i') + "-";
    const StatisticsSummary s = StatisticsSummary::fromNewestFirst(history(oldestFirst));
    ASSERT_EQ(s.rollingAccuracy.size(), 51u);
    EXPECT_EQ(s.rollingAccuracy.front(), 100.0F);
    EXPECT_EQ(s.rollingAccuracy[10], 80.0F);
    EXPECT_EQ(s.rollingAccuracy.back(), 0.0F);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// A completed session: its result, when it came in, its id and the historical TAI percentage.
StatisticsEntry result(bool tai, qint64 completedKey, qint64 id, std::optional<double> percent)
{
    return {.completed = true,
        .actual = tai ? Outcome::Tai : Outcome::Xiu,
        .actualDice = tai ? StatisticsEntry::Dice {6, 6, 6} : StatisticsEntry::Dice {1, 1, 1},
        .historicalTaiPercent = percent,
        .completedKey = completedKey,
        .id = id};
}

// Streaks follow the order the results came in (completion time, then id), not the order of the
// analyses; the calibration takes only the sessions with a historical percentage.
TEST(StatisticsSummary, StreaksInTheOrderResultsCameInAndCalibrationOfThePercentages)
{
    const qint64 at = StatisticsEntry::completionKey("2026-12-17T20:00:00.000");
    // Newest analysis first: ids 4, 3, 2, 1; results came in as 1 (TAI), 3 (TAI), 2 (XIU), and
    // 4 (XIU) at the same moment as 2, after it by id.
    const std::vector<StatisticsEntry> entries {
        result(false, at + 2000, 4, std::nullopt), result(true, at + 1000, 3, 80.0),
        result(false, at + 2000, 2, 30.0), result(true, at, 1, std::nullopt),
        {.predictedTai = true},  // open: no result yet
    };
    const StatisticsSummary s = StatisticsSummary::fromNewestFirst(entries);
    EXPECT_EQ(s.streaks.runs, 2);  // TAI TAI | XIU XIU
    EXPECT_EQ(s.streaks.longestStreak, 2);
    EXPECT_EQ(s.calibration.sessions, 2);
    EXPECT_NEAR(*s.calibration.brier, (0.04 + 0.09) / 2.0, 1e-12);
    EXPECT_EQ(StatisticsEntry::completionKey("2026-12-17T20:00:00.000"), 20261217200000000);
    EXPECT_EQ(StatisticsEntry::completionKey("2026-12-17T20:00:00"), 20261217200000000);
    EXPECT_EQ(StatisticsEntry::completionKey("2026-12-17T20:00:00.123456"), 20261217200000123);
}

}  // namespace
}  // namespace orvane
