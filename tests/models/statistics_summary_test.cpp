#include "models/statistics_summary.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

StatisticsEntry labelled(bool correct)
{
    return {.predictedTai = true, .completed = true, .correct = correct};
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
            entries.push_back({.completed = true});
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

}  // namespace
}  // namespace orvane
