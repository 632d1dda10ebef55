#include "models/accuracy_verdict.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// The two-sided 95 % normal quantile.
constexpr double kZ = 1.959963984540054;

// n = ceil(z² p (1 − p) / (p − ½)²) with p = 0.55: the sample size at which the 95 % interval
// around an observed 55 % (half-width z √(p (1 − p) / n)) no longer reaches 50 %. That is 381.
qint64 neededFor55Percent()
{
    constexpr double p = 0.55;
    return static_cast<qint64>(std::ceil(kZ * kZ * p * (1.0 - p) / ((p - 0.5) * (p - 0.5))));
}

}  // namespace

Interval wilsonInterval(qint64 successes, qint64 trials)
{
    const auto n = static_cast<double>(trials);
    const double p = static_cast<double>(successes) / n;
    const double z2 = kZ * kZ;
    const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
    const double half = kZ / (1.0 + z2 / n) * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

AccuracyVerdict AccuracyVerdict::of(qint64 correct, qint64 completed)
{
    const Interval interval = wilsonInterval(correct, completed);
    AccuracyVerdict result;
    result.low = interval.low;
    result.high = interval.high;
    if (completed < kMinimumToJudge) {
        result.verdict = Verdict::TooFewToJudge;
    } else if (result.low > 0.5) {
        result.verdict = Verdict::BetterThanChance;
    } else if (result.high < 0.5) {
        result.verdict = Verdict::WorseThanChance;
    } else {
        result.verdict = Verdict::NoDifferentFromChance;
    }
    result.moreNeeded = std::max(qint64 {0}, neededFor55Percent() - completed);
    return result;
}

}  // namespace orvane
