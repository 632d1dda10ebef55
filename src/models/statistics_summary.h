#pragma once

#include "models/calibration.h"
#include "models/outcome.h"
#include "models/session_record.h"
#include "models/streak_check.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvane {

// One stored record as the summary sees it.
struct StatisticsEntry {
    bool predictedTai = false;
    bool predictedXiu = false;
    bool completed = false;
    std::optional<bool> correct {};
    // The actual result, total and dice of a completed record (no dice: zeros).
    std::optional<Outcome> actual {};
    qint64 actualTotal = 0;
    using Dice = std::array<qint8, 3>;
    Dice actualDice {};
    // The historical TAI percentage stored with the analysis; absent when the base formula gave
    // the signal.
    std::optional<double> historicalTaiPercent {};
    // A completed record's completion time as one number that sorts as the stored text does
    // (YYYYMMDDhhmmssmmm), and the record's id: the order the results came in.
    qint64 completedKey = 0;
    qint64 id = 0;

    // The completion key of a stored time ("2026-12-17T20:00:00.000"); 0 for none.
    static qint64 completionKey(std::string_view storedTime);

    static StatisticsEntry of(const SessionRecord& record);
};

// One completed session as the outcome road shows it.
struct RoadBead {
    std::optional<Outcome> outcome {};
    qint64 total = 0;
    std::optional<bool> correct {};  // absent when the session had no prediction

    bool operator==(const RoadBead&) const = default;
};

// How the stored predictions fared: counts, accuracy over the newest 100 and 500 labelled
// predictions, and the longest correct and incorrect runs.
struct StatisticsSummary {
    qint64 totalPredictions = 0;
    qint64 completedPredictions = 0;
    qint64 correctPredictions = 0;
    qint64 incorrectPredictions = 0;
    qint64 taiPredictions = 0;
    qint64 xiuPredictions = 0;
    std::optional<double> last100Accuracy {};
    std::optional<double> last500Accuracy {};
    // Correct among the newest 100 and 500 labelled predictions (with the accuracies above).
    qint64 last100Correct = 0;
    qint64 last500Correct = 0;
    qint64 maxCorrectStreak = 0;
    qint64 maxIncorrectStreak = 0;
    // The newest kRoadLength completed sessions, oldest analysis first.
    std::vector<RoadBead> road {};
    // Accuracy in percent of every run of kRollingWindow consecutive labelled predictions,
    // oldest analysis first; empty with fewer than kRollingWindow of them.
    std::vector<float> rollingAccuracy {};
    // How often each face (1 to 6, over all three dice) and each total (3 to 18) came up in the
    // completed sessions.
    std::array<qint64, 6> faceCounts {};
    std::array<qint64, 16> totalCounts {};
    // Whether the historical percentages came true as often as they said.
    Calibration calibration {};
    // The actual results in the order they came in (completion time, then id) against fair dice.
    StreakCheck streaks {};

    static constexpr std::size_t kRoadLength = 120;
    static constexpr std::size_t kRollingWindow = 50;

    // correct / completed x 100; absent without completed records.
    std::optional<double> accuracy() const;

    // `records` ordered newest analysis first (created_at, then id, descending). Windows count
    // labelled records by analysis time; streaks walk completed records oldest first, and a
    // completed record without a prediction neither extends nor breaks a run.
    static StatisticsSummary fromNewestFirst(const std::vector<StatisticsEntry>& records);
    // The same from `records` ordered oldest analysis first, read where they lie.
    static StatisticsSummary fromOldestFirst(std::span<const StatisticsEntry> records);

    bool operator==(const StatisticsSummary&) const = default;
};

}  // namespace orvane
