/*
 * Scores percentages against outcomes from running sums, so no session has to be kept. add() folds
 * one session into the sums and its bin; result() only reads them, so it can be called at any
 * point and adding can go on afterwards. The result fills in stages: the score from one session,
 * the interval from two, the verdict from kMinimumToJudge.
 */
#include "models/calibration.h"

#include <algorithm>
#include <cmath>

namespace orvane {

void CalibrationTally::add(double taiPercent, bool tai)
{
    // A percentage out of range (another program's, or infinite, or not a number) is no
    // forecast: left out rather than counted as a certainty.
    if (!(taiPercent >= 0.0 && taiPercent <= 100.0)) {
        return;
    }
    const double percent = taiPercent;
    const double p = percent * 0.01;
    const double y = tai ? 1.0 : 0.0;
    const double squaredError = (p - y) * (p - y);
    // Positive when the forecast beat even odds. At 70 %, a TAI gives 0.25 - 0.09 = 0.16 and the
    // other outcome 0.25 - 0.49 = -0.24.
    const double difference = Calibration::kEvenOddsBrier - squaredError;
    ++sessions_;
    squaredErrorSum_ += squaredError;
    differenceSum_ += difference;
    differenceSquareSum_ += difference * difference;
    // 100 % belongs to the last bin.
    Bin& bin = bins_[static_cast<std::size_t>(std::min(9, static_cast<int>(percent * 0.1)))];
    ++bin.sessions;
    bin.tai += tai ? 1 : 0;
    bin.percentSum += percent;
}

Calibration CalibrationTally::result() const
{
    Calibration result;
    result.sessions = sessions_;
    result.moreNeeded = std::max(qint64 {0}, Calibration::kMinimumToJudge - sessions_);
    for (std::size_t i = 0; i < bins_.size(); ++i) {
        const Bin& bin = bins_[i];
        if (bin.sessions == 0) {
            continue;
        }
        const auto n = static_cast<double>(bin.sessions);
        result.bins.push_back({static_cast<int>(i) * 10, bin.sessions, bin.percentSum / n,
            static_cast<double>(bin.tai) / n, wilsonInterval(bin.tai, bin.sessions)});
    }
    if (sessions_ == 0) {
        return result;
    }
    const auto n = static_cast<double>(sessions_);
    result.brier = squaredErrorSum_ / n;
    // A mean error of 0.20 gives a skill of 0.2; even odds give 0, and anything worse is negative.
    result.skill = 1.0 - *result.brier / Calibration::kEvenOddsBrier;
    result.meanDifference = differenceSum_ / n;
    // One session has no sample variance: the division by n - 1 below would be by zero.
    if (sessions_ < 2) {
        return result;
    }
    // The sample variance from the two sums; never below zero where rounding would take it.
    const double variance = std::max(0.0,
        (differenceSquareSum_ - n * *result.meanDifference * *result.meanDifference) / (n - 1.0));
    const double half = 1.96 * std::sqrt(variance) / std::sqrt(n);
    result.differenceInterval
        = Interval {*result.meanDifference - half, *result.meanDifference + half};
    if (sessions_ < Calibration::kMinimumToJudge) {
        return result;
    }
    // A verdict either way needs the whole interval on one side of zero; one that touches or spans
    // zero gives NoBetterSoFar.
    result.verdict = result.differenceInterval->low > 0.0 ? CalibrationVerdict::BetterThanEvenOdds
        : result.differenceInterval->high < 0.0           ? CalibrationVerdict::WorseThanEvenOdds
                                                          : CalibrationVerdict::NoBetterSoFar;
    return result;
}

}  // namespace orvane
