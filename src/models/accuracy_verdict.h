#pragma once

#include <QtGlobal>

#include <optional>

namespace orvane {

// Whether a record of correct predictions is better than a coin. With three fair dice TAI and
// XIU are equally likely (108 of the 216 outcomes each), so chance is exactly 50 %.
enum class Verdict { TooFewToJudge, BetterThanChance, WorseThanChance, NoDifferentFromChance };

// A 95 % interval, as fractions.
struct Interval {
    double low = 0.0;
    double high = 1.0;
    bool operator==(const Interval&) const = default;
};

// The 95 % Wilson score interval of a share: `successes` of `trials` (trials > 0).
Interval wilsonInterval(qint64 successes, qint64 trials);

struct AccuracyVerdict {
    static constexpr qint64 kMinimumToJudge = 30;

    // The 95 % Wilson score interval of the accuracy, as fractions.
    double low = 0.0;
    double high = 1.0;
    Verdict verdict = Verdict::TooFewToJudge;
    // More labelled predictions needed before a true 55 % accuracy would be told from chance
    // at this level; 0 once there are enough.
    qint64 moreNeeded = 0;

    // `correct` of `completed` labelled predictions (completed > 0).
    static AccuracyVerdict of(qint64 correct, qint64 completed);

    bool operator==(const AccuracyVerdict&) const = default;
};

}  // namespace orvane
