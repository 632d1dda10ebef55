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
        .actualTotal = record.isCompleted() ? record.actualTotal().value_or(0) : 0};
}

StatisticsSummary StatisticsSummary::fromNewestFirst(const std::vector<StatisticsEntry>& records)
{
    StatisticsSummary s;
    s.totalPredictions = static_cast<qint64>(records.size());

    // isCorrect of the completed records, newest first.
    std::vector<std::optional<bool>> completed;
    qint64 labelled = 0;
    qint64 correctIn100 = 0;
    qint64 correctIn500 = 0;
    for (const StatisticsEntry& record : records) {
        s.taiPredictions += record.predictedTai ? 1 : 0;
        s.xiuPredictions += record.predictedXiu ? 1 : 0;
        if (!record.completed) {
            continue;
        }
        const std::optional<bool> correct = record.correct;
        completed.push_back(correct);
        if (!correct) {
            continue;
        }
        ++(*correct ? s.correctPredictions : s.incorrectPredictions);
        ++labelled;
        if (*correct && labelled <= 100) {
            ++correctIn100;
        }
        if (*correct && labelled <= 500) {
            ++correctIn500;
        }
    }
    s.completedPredictions = static_cast<qint64>(completed.size());
    if (labelled >= 100) {
        s.last100Accuracy = static_cast<double>(correctIn100) / 100.0 * 100.0;
        s.last100Correct = correctIn100;
    }
    if (labelled >= 500) {
        s.last500Accuracy = static_cast<double>(correctIn500) / 500.0 * 100.0;
        s.last500Correct = correctIn500;
    }

    qint64 correctRun = 0;
    qint64 incorrectRun = 0;
    for (auto it = completed.rbegin(); it != completed.rend(); ++it) {
        if (!it->has_value()) {
            continue;
        }
        if (**it) {
            ++correctRun;
            incorrectRun = 0;
            s.maxCorrectStreak = std::max(s.maxCorrectStreak, correctRun);
        } else {
            ++incorrectRun;
            correctRun = 0;
            s.maxIncorrectStreak = std::max(s.maxIncorrectStreak, incorrectRun);
        }
    }

    for (auto it = records.begin(); it != records.end() && s.road.size() < kRoadLength; ++it) {
        if (it->completed) {
            s.road.push_back(
                {.outcome = it->actual, .total = it->actualTotal, .correct = it->correct});
        }
    }
    std::reverse(s.road.begin(), s.road.end());

    // A running count over the labelled predictions, oldest first: the window's correct ones
    // are the count now less the count kRollingWindow predictions ago.
    std::vector<bool> labelledOldestFirst;
    labelledOldestFirst.reserve(static_cast<std::size_t>(labelled));
    for (auto it = completed.rbegin(); it != completed.rend(); ++it) {
        if (it->has_value()) {
            labelledOldestFirst.push_back(**it);
        }
    }
    if (labelledOldestFirst.size() >= kRollingWindow) {
        s.rollingAccuracy.reserve(labelledOldestFirst.size() - kRollingWindow + 1);
        qint64 inWindow = 0;
        for (std::size_t i = 0; i < labelledOldestFirst.size(); ++i) {
            inWindow += labelledOldestFirst[i] ? 1 : 0;
            if (i >= kRollingWindow) {
                inWindow -= labelledOldestFirst[i - kRollingWindow] ? 1 : 0;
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
