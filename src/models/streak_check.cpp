#include "models/streak_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvane {

void StreakTally::add(bool tai)
{
    (tai ? tai_ : xiu_) += 1;
    if (runs_ == 0 || tai != lastTai_) {
        ++runs_;
        current_ = 0;
        road_[roadEnd_].outcome = tai ? Outcome::Tai : Outcome::Xiu;
        roadEnd_ = roadEnd_ + 1 == road_.size() ? 0 : roadEnd_ + 1;
    }
    lastTai_ = tai;
    longest_ = std::max(longest_, ++current_);
    road_[roadEnd_ == 0 ? road_.size() - 1 : roadEnd_ - 1].length = current_;
}

StreakCheck StreakTally::result() const
{
    StreakCheck check;
    check.tai = tai_;
    check.xiu = xiu_;
    check.runs = runs_;
    check.longestStreak = longest_;
    // Oldest first: the ring from its end round, or from its start while not yet full.
    const auto shown = static_cast<std::size_t>(std::min<qint64>(runs_, StreakCheck::kRoadStreaks));
    check.road.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        check.road.push_back(road_[(roadEnd_ + road_.size() - shown + i) % road_.size()]);
    }
    const qint64 sessions = tai_ + xiu_;
    if (sessions > 0) {
        check.chanceOfLongest = chanceOfStreakAtLeast(longest_, sessions);
    }
    if (tai_ == 0 || xiu_ == 0) {
        return check;
    }
    const auto n1 = static_cast<double>(tai_);
    const auto n2 = static_cast<double>(xiu_);
    const double n = n1 + n2;
    const double expected = 2.0 * n1 * n2 / n + 1.0;
    const double variance = 2.0 * n1 * n2 * (2.0 * n1 * n2 - n) / (n * n * (n - 1.0));
    check.expectedRuns = expected;
    if (variance <= 0.0) {
        return check;  // one session of each: R cannot vary
    }
    check.z = (static_cast<double>(runs_) - expected) / std::sqrt(variance);
    check.p = std::erfc(std::abs(*check.z) / std::sqrt(2.0));
    if (tai_ < StreakCheck::kMinimumEachSide || xiu_ < StreakCheck::kMinimumEachSide) {
        return check;
    }
    check.verdict = *check.p >= StreakCheck::kSignificance ? StreakVerdict::LikeChance
        : *check.z < 0.0                                   ? StreakVerdict::LongerThanChance
                         : StreakVerdict::MoreAlternationThanChance;
    return check;
}

double chanceOfStreakAtLeast(qint64 length, qint64 sessions)
{
    if (length <= 1) {
        return sessions > 0 ? 1.0 : 0.0;
    }
    if (length > sessions) {
        return 0.0;
    }
    // A streak of `length` is `length − 1` sessions in a row equal to the one before. Over the
    // `sessions − 1` fair "same as before?" bits, none(m) = the chance of no `r` of them in a
    // row: none(m) = 1 below r, and none(m) = none(m − 1) − none(m − r − 1) / 2^(r + 1) after,
    // the first such row ending exactly at m (its bit before, if any, a change).
    const qint64 r = length - 1;
    const qint64 bits = sessions - 1;
    // none(m) for the last r + 2 values of m in a ring: with m in slot `now`, none(m − 1) is in
    // the slot before and none(m − r − 1) in the slot after. The answer is the sum of the
    // chances that the first such row ends at each m, not 1 − none(bits), which would lose a
    // small chance to rounding; the sum is compensated (Neumaier), as there may be a million
    // terms.
    const auto kept = static_cast<std::size_t>(r + 2);
    std::vector<double> none(kept, 1.0);
    const double ofR = std::ldexp(1.0, static_cast<int>(-std::min<qint64>(r, 1100)));  // 2^−r
    double sum = 0.0;
    double compensation = 0.0;
    auto now = static_cast<std::size_t>(r);
    for (qint64 m = r; m <= bits; ++m) {
        const std::size_t before = now == 0 ? kept - 1 : now - 1;
        const std::size_t after = now + 1 == kept ? 0 : now + 1;
        const double firstEndsHere = m == r ? ofR : none[after] * ofR / 2.0;
        none[now] = none[before] - firstEndsHere;
        const double total = sum + firstEndsHere;
        compensation += std::abs(sum) >= firstEndsHere ? (sum - total) + firstEndsHere
                                                       : (firstEndsHere - total) + sum;
        sum = total;
        now = after;
    }
    return std::min(1.0, sum + compensation);
}

}  // namespace orvane
