#pragma once

#include "models/outcome.h"

#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace orvane {

// A streak: sessions in a row with one outcome.
struct Streak {
    Outcome outcome = Outcome::Tai;
    qint64 length = 0;

    bool operator==(const Streak&) const = default;
};

// Whether the streaks of TAI and XIU are longer (or shorter) than fair dice make them.
enum class StreakVerdict { TooFewToJudge, LongerThanChance, MoreAlternationThanChance, LikeChance };

struct StreakCheck {
    static constexpr qint64 kMinimumEachSide = 10;
    static constexpr double kSignificance = 0.01;
    // The streak road keeps this many of the newest streaks: more than the widest window shows.
    static constexpr std::size_t kRoadStreaks = 120;

    qint64 tai = 0;  // n₁
    qint64 xiu = 0;  // n₂
    qint64 runs = 0;  // R: streaks of one outcome
    // The runs test (Wald–Wolfowitz): R's expectation 2n₁n₂/n + 1 and variance
    // 2n₁n₂(2n₁n₂ − n) / (n²(n − 1)) under chance, z and its two-sided p; absent while either
    // side is empty.
    std::optional<double> expectedRuns {};
    std::optional<double> z {};
    std::optional<double> p {};
    StreakVerdict verdict = StreakVerdict::TooFewToJudge;
    qint64 longestStreak = 0;
    // The chance that this many fair sessions hold a streak at least that long; absent without
    // sessions.
    std::optional<double> chanceOfLongest {};
    // The newest kRoadStreaks streaks, oldest first; the last may still be growing.
    std::vector<Streak> road {};

    bool operator==(const StreakCheck&) const = default;
};

// Gathers the actual results of completed sessions in order, one at a time, in one pass and
// constant memory.
class StreakTally {
public:
    void add(bool tai);
    StreakCheck result() const;

private:
    qint64 tai_ = 0;
    qint64 xiu_ = 0;
    qint64 runs_ = 0;
    qint64 current_ = 0;
    qint64 longest_ = 0;
    bool lastTai_ = false;
    // The newest streaks in a ring; the newest at roadEnd_ − 1.
    std::array<Streak, StreakCheck::kRoadStreaks> road_ {};
    std::size_t roadEnd_ = 0;
};

// The exact chance that `sessions` fair sessions (each side 1/2) hold a streak of one outcome at
// least `length` long.
double chanceOfStreakAtLeast(qint64 length, qint64 sessions);

}  // namespace orvane
