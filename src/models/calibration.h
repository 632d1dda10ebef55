#pragma once

#include "models/accuracy_verdict.h"

#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace orvane {

// Whether the historical percentages came true as often as they said, scored against always
// saying 50/50 (the Brier score of even odds is 0.25 whatever happens).
enum class CalibrationVerdict {
    TooFewToJudge,
    BetterThanEvenOdds,
    WorseThanEvenOdds,
    NoBetterSoFar
};

// The sessions given a percentage in one tenth of the scale: [0, 10), [10, 20), ... [90, 100].
struct CalibrationBin {
    int fromPercent = 0;  // 0, 10, ..., 90
    qint64 sessions = 0;
    double meanPercent = 0.0;
    double taiShare = 0.0;  // the fraction that came out TAI
    Interval taiInterval;  // its 95 % Wilson interval

    bool operator==(const CalibrationBin&) const = default;
};

struct Calibration {
    static constexpr qint64 kMinimumToJudge = 30;
    static constexpr double kEvenOddsBrier = 0.25;

    qint64 sessions = 0;
    // Absent without sessions.
    std::optional<double> brier {};
    std::optional<double> skill {};  // 1 − brier / 0.25
    // The paired differences d = 0.25 − (p − y)²: their mean and its 95 % interval
    // (mean ± 1.96 sd / √n, sd with n − 1); absent below two sessions.
    std::optional<double> meanDifference {};
    std::optional<Interval> differenceInterval {};
    CalibrationVerdict verdict = CalibrationVerdict::TooFewToJudge;
    qint64 moreNeeded = kMinimumToJudge;  // before a verdict; 0 once judged
    // The bins that hold sessions, lowest first.
    std::vector<CalibrationBin> bins {};

    bool operator==(const Calibration&) const = default;
};

// Gathers the completed sessions that carry a historical percentage, one at a time, in one pass
// and constant memory.
class CalibrationTally {
public:
    // `taiPercent`: the stored historical TAI percentage (0 to 100; any other is left out);
    // `tai`: what came out.
    void add(double taiPercent, bool tai);
    Calibration result() const;

private:
    struct Bin {
        qint64 sessions = 0;
        qint64 tai = 0;
        double percentSum = 0.0;
    };
    qint64 sessions_ = 0;
    double squaredErrorSum_ = 0.0;
    double differenceSum_ = 0.0;
    double differenceSquareSum_ = 0.0;
    std::array<Bin, 10> bins_ {};
};

}  // namespace orvane
