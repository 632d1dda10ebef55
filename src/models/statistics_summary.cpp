#include "models/statistics_summary.h"

#include "models/outcome.h"

#include <algorithm>
#include <span>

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
        // A result stored without its time (by another program) counts as it was analysed.
        .completedKey = record.isCompleted()
            ? completionKey(
                record.completedAt().value_or(record.createdAt()).toIsoString().toStdString())
            : 0,
        .id = record.id().value_or(0)};
}

StatisticsSummary StatisticsSummary::fromNewestFirst(const std::vector<StatisticsEntry>& records)
{
    const std::vector<StatisticsEntry> oldestFirst(records.rbegin(), records.rend());
    return fromOldestFirst(oldestFirst);
}

namespace {

// Whether `a` came in (was completed) before `b`: completion time, then id.
bool cameInBefore(const StatisticsEntry& a, const StatisticsEntry& b)
{
    return a.completedKey != b.completedKey ? a.completedKey < b.completedKey : a.id < b.id;
}

// The actual results in the order they came in, when that is not the order of the analyses.
StreakCheck streaksInCompletionOrder(std::span<const StatisticsEntry> records)
{
    std::vector<const StatisticsEntry*> completed;
    for (const StatisticsEntry& record : records) {
        if (record.completed) {
            completed.push_back(&record);
        }
    }
    std::stable_sort(completed.begin(), completed.end(),
        [](const StatisticsEntry* a, const StatisticsEntry* b) { return cameInBefore(*a, *b); });
    StreakTally streaks;
    for (const StatisticsEntry* record : completed) {
        streaks.add(record->actual == Outcome::Tai);
    }
    return streaks.result();
}

}  // namespace

StatisticsSummary StatisticsSummary::fromOldestFirst(std::span<const StatisticsEntry> records)
{
    StatisticsSummary s;
    s.totalPredictions = static_cast<qint64>(records.size());

    // Whether each labelled prediction was correct, oldest first.
    std::vector<bool> labelled;
    CalibrationTally calibration;
    // Results mostly come in the order of their analyses, so the streaks are counted in the same
    // pass; the first one that came in earlier than the one before sends them to a sort.
    StreakTally streaks;
    const StatisticsEntry* lastCompleted = nullptr;
    bool completedInOrder = true;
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
        if (completedInOrder) {
            completedInOrder = !lastCompleted || !cameInBefore(record, *lastCompleted);
            streaks.add(tai);
        }
        lastCompleted = &record;
        const std::optional<bool> correct = record.correct;
        if (correct) {
            ++(*correct ? s.correctPredictions : s.incorrectPredictions);
            labelled.push_back(*correct);
        }
    }
    s.calibration = calibration.result();
    s.streaks = completedInOrder ? streaks.result() : streaksInCompletionOrder(records);

    // The newest completed sessions, read back from the end.
    for (auto it = records.rbegin(); it != records.rend() && s.road.size() < kRoadLength; ++it) {
        if (it->completed) {
            s.road.push_back(
                {.outcome = it->actual, .total = it->actualTotal, .correct = it->correct});
        }
    }
    std::reverse(s.road.begin(), s.road.end());
    const auto correctInNewest = [&labelled](std::size_t count) {
        return static_cast<qint64>(
            std::count(labelled.end() - static_cast<std::ptrdiff_t>(count), labelled.end(), true));
    };
    if (labelled.size() >= 100) {
        s.last100Correct = correctInNewest(100);
        s.last100Accuracy = static_cast<double>(s.last100Correct) / 100.0 * 100.0;
    }
    if (labelled.size() >= 500) {
        s.last500Correct = correctInNewest(500);
        s.last500Accuracy = static_cast<double>(s.last500Correct) / 500.0 * 100.0;
    }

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
