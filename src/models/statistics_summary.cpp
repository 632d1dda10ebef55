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

qint64 StatisticsEntry::completionKey(std::string_view storedTime)
{
    // Seventeen digits, to the millisecond: finer digits an older file may hold are left out,
    // missing ones are zeros.
    constexpr int kDigits = 17;
    qint64 key = 0;
    int digits = 0;
    for (const char c : storedTime) {
        if (c >= '0' && c <= '9' && digits < kDigits) {
            key = key * 10 + (c - '0');
            ++digits;
        }
    }
    for (; digits < kDigits; ++digits) {
        key *= 10;
    }
    return storedTime.empty() ? 0 : key;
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
            : Dice {},
        .historicalTaiPercent = record.predictedTaiProbability(),
        .completedKey = record.completedAt()
            ? completionKey(record.completedAt()->toIsoString().toStdString())
            : 0,
        .id = record.id().value_or(0)};
}

StatisticsSummary StatisticsSummary::fromNewestFirst(const std::vector<StatisticsEntry>& records)
{
    StatisticsSummary s;
    s.totalPredictions = static_cast<qint64>(records.size());

    // Whether each labelled prediction was correct, newest first.
    std::vector<bool> labelled;
    qint64 correctIn100 = 0;
    qint64 correctIn500 = 0;
    CalibrationTally calibration;
    // The completed results with the order they came in.
    struct Result {
        qint64 completedKey;
        qint64 id;
        bool tai;
    };
    std::vector<Result> results;
    results.reserve(records.size());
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
        const bool tai = record.actual == Outcome::Tai;
        if (record.historicalTaiPercent) {
            calibration.add(*record.historicalTaiPercent, tai);
        }
        results.push_back({record.completedKey, record.id, tai});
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
    s.calibration = calibration.result();

    // Results mostly come in the order of their analyses: sorted only when they did not.
    std::reverse(results.begin(), results.end());
    const auto cameIn = [](const Result& a, const Result& b) {
        return a.completedKey != b.completedKey ? a.completedKey < b.completedKey : a.id < b.id;
    };
    if (!std::is_sorted(results.begin(), results.end(), cameIn)) {
        std::sort(results.begin(), results.end(), cameIn);
    }
    StreakTally streaks;
    for (const Result& result : results) {
        streaks.add(result.tai);
    }
    s.streaks = streaks.result();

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
