#include "models/statistics_summary.h"

#include "models/outcome.h"

#include <algorithm>

namespace orvane {

std::optional<double> StatisticsSummary::accuracy() const
{
    if (completedPredictions < 1) {
        return std::nullopt;
    }
    return static_cast<double>(correctPredictions) / static_cast<double>(completedPredictions)
        * 100.0;
}

StatisticsEntry StatisticsEntry::of(const SessionRecord& record)
{
    const std::optional<Outcome> predicted
        = record.predictedResult() ? outcomeFromCode(*record.predictedResult()) : std::nullopt;
    return {.predictedTai = predicted == Outcome::Tai,
        .predictedXiu = predicted == Outcome::Xiu,
        .completed = record.isCompleted(),
        .correct = record.isCorrect(),
        .actual = record.isCompleted() ? outcomeFromCode(*record.actualResult()) : std::nullopt,
        .actualTotal = record.isCompleted() ? record.actualTotal().value_or(0) : 0,
        .actualDice = record.isCompleted()
            ? Dice {static_cast<qint8>(*record.actualD1()), static_cast<qint8>(*record.actualD2()),
                static_cast<qint8>(*record.actualD3())}
            : Dice {}};
}

StatisticsSummary StatisticsSummary::fromNewestFirst(const std::vector<StatisticsEntry>& records)
{
    StatisticsSummary s;
    s.totalPredictions = static_cast<qint64>(records.size());

    // Whether each labelled prediction was correct, newest first.
    std::vector<bool> labelled;
    qint64 correctIn100 = 0;
    qint64 correctIn500 = 0;
    for (const StatisticsEntry& record : records) {
        s.taiPredictions += record.predictedTai ? 1 : 0;
        s.xiuPredictions += record.predictedXiu ? 1 : 0;
        if (!record.completed) {
            continue;
        }
        ++s.completedPredictions;
        qint64 total = 0;
        for (const qint8 die : record.actualDice) {
            ++s.faceCounts.at(static_cast<std::size_t>(die - 1));
            total += die;
        }
        ++s.totalCounts.at(static_cast<std::size_t>(total - 3));
        if (s.road.size() < kRoadLength) {
            s.road.push_back(
                {.outcome = record.actual, .total = record.actualTotal, .correct = record.correct});
        }
        const std::optional<bool> correct = record.correct;
        if (!correct) {
            continue;
        }
        ++(*correct ? s.correctPredictions : s.incorrectPredictions);
        labelled.push_back(*correct);
        if (*correct && labelled.size() <= 100) {
            ++correctIn100;
        }
        if (*correct && labelled.size() <= 500) {
            ++correctIn500;
        }
    }
    if (labelled.size() >= 100) {
        s.last100Accuracy = static_cast<double>(correctIn100) / 100.0 * 100.0;
        s.last100Correct = correctIn100;
    }
    if (labelled.size() >= 500) {
        s.last500Accuracy = static_cast<double>(correctIn500) / 500.0 * 100.0;
        s.last500Correct = correctIn500;
    }
    std::reverse(s.road.begin(), s.road.end());
    std::reverse(labelled.begin(), labelled.end());

    // Runs of labelled predictions, oldest first: a completed record without a prediction is
    // not among them, so it neither extends nor breaks a run.
    qint64 correctRun = 0;
    qint64 incorrectRun = 0;
    for (const bool correct : labelled) {
        if (correct) {
            ++correctRun;
            incorrectRun = 0;
            s.maxCorrectStreak = std::max(s.maxCorrectStreak, correctRun);
        } else {
            ++incorrectRun;
            correctRun = 0;
            s.maxIncorrectStreak = std::max(s.maxIncorrectStreak, incorrectRun);
        }
    }

    // A running count: the window's correct ones are the count now less the count
    // kRollingWindow predictions ago.
    if (labelled.size() >= kRollingWindow) {
        s.rollingAccuracy.reserve(labelled.size() - kRollingWindow + 1);
        qint64 inWindow = 0;
        for (std::size_t i = 0; i < labelled.size(); ++i) {
            inWindow += labelled[i] ? 1 : 0;
            if (i >= kRollingWindow) {
                inWindow -= labelled[i - kRollingWindow] ? 1 : 0;
            }
            if (i + 1 >= kRollingWindow) {
                s.rollingAccuracy.push_back(
                    static_cast<float>(inWindow) * 100.0F / static_cast<float>(kRollingWindow));
            }
        }
    }
    return s;
}

}  // namespace orvane
