/*
 * Checks the statistics on runs of equal outcomes: a runs test with its verdict, the chance of a
 * streak as long as the longest one seen, and the list of recent streaks. Outcomes go one at a
 * time, oldest first, into a tally, whose result is then read. Expected values come from closed
 * formulas worked out here or from counting every short sequence, not from the code under test.
 */
#include "models/streak_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orvane {
namespace {

// "T" and "X" in order.
StreakCheck of(const std::string& outcomes)
{
    StreakTally tally;
    for (const char outcome : outcomes) {
        tally.add(outcome == 'T');
    }
    return tally.result();
}

TEST(StreakCheck, TheRunsTestOnKnownSequences)
{
    const StreakCheck allTai = of(std::string(12, 'T'));
    // With one side empty there is a single possible number of runs and no variance to divide by,
    // hence no z. The streak chance still exists: 2 of the 4096 sequences of 12 are all alike.
    EXPECT_EQ(allTai.runs, 1);
    EXPECT_FALSE(allTai.z);
    EXPECT_EQ(allTai.verdict, StreakVerdict::TooFewToJudge);
    EXPECT_EQ(allTai.longestStreak, 12);
    EXPECT_DOUBLE_EQ(*allTai.chanceOfLongest, 2.0 / 4096.0);

    // n₁ = n₂ = 10: expected 11 runs, variance 2·100·180 / (400·19).
    const double sd = std::sqrt(36000.0 / 7600.0);
    std::string alternation;
    for (int i = 0; i < 10; ++i) {
        alternation += "TX";
    }
    const StreakCheck alternating = of(alternation);
    EXPECT_EQ(alternating.runs, 20);
    EXPECT_DOUBLE_EQ(*alternating.expectedRuns, 11.0);
    EXPECT_NEAR(*alternating.z, 9.0 / sd, 1e-12);
    // Two-sided: erfc(|z| / √2) is the normal probability of a deviation at least this large in
    // either direction.
    EXPECT_NEAR(*alternating.p, std::erfc(9.0 / sd / std::sqrt(2.0)), 1e-15);
    EXPECT_EQ(alternating.verdict, StreakVerdict::MoreAlternationThanChance);
    EXPECT_EQ(alternating.longestStreak, 1);
    // Any non-empty sequence holds a streak of at least one, so the chance is certain.
    EXPECT_DOUBLE_EQ(*alternating.chanceOfLongest, 1.0);

    const StreakCheck twoStreaks = of(std::string(10, 'T') + std::string(10, 'X'));
    EXPECT_EQ(twoStreaks.runs, 2);
    EXPECT_NEAR(*twoStreaks.z, -9.0 / sd, 1e-12);
    EXPECT_EQ(twoStreaks.verdict, StreakVerdict::LongerThanChance);

    // Runs near their expectation: chance, judged once each side has 10.
    const StreakCheck mixed = of("TTXTXXXTTXTXTTXXTXXT");
    EXPECT_EQ(mixed.tai, 10);
    EXPECT_EQ(mixed.runs, 13);
    EXPECT_EQ(mixed.verdict, StreakVerdict::LikeChance);
    EXPECT_EQ(mixed.longestStreak, 3);
    // The same sequence without its last T: nine TAI against ten XIU. One side below 10 is enough
    // to withhold a verdict.
    EXPECT_EQ(of("TTXTXXXTTXTXTTXXTXX").verdict, StreakVerdict::TooFewToJudge);
    EXPECT_FALSE(of("").chanceOfLongest);
}

// Every sequence of n fair sessions counted: how many hold a streak of at least L.
TEST(StreakCheck, TheChanceOfALongStreakMatchesACountOfEverySequence)
{
    for (int n = 1; n <= 16; ++n) {
        // Goes one past n on purpose: a streak longer than the sequence must have chance 0.
        for (int length = 1; length <= n + 1; ++length) {
            long long holding = 0;
            // Each number from 0 to 2ⁿ − 1 is one sequence, with bit i as the outcome of session
            // i. For n = 3 and length 2, six of the eight sequences qualify, all but the two
            // alternating ones, so the chance is 0.75.
            for (unsigned sequence = 0; sequence < (1u << n); ++sequence) {
                int longest = 0;
                int current = 0;
                for (int i = 0; i < n; ++i) {
                    // The test i > 0 comes first because the shift by i − 1 would be negative for
                    // the first session.
                    const bool same
                        = i > 0 && ((sequence >> i) & 1u) == ((sequence >> (i - 1)) & 1u);
                    current = same ? current + 1 : 1;
                    longest = std::max(longest, current);
                }
                holding += longest >= length ? 1 : 0;
            }
            EXPECT_NEAR(chanceOfStreakAtLeast(length, n),
                static_cast<double>(holding) / static_cast<double>(1u << n), 1e-12)
                << n << " sessions, a streak of " << length;
        }
    }
    // In 1,000 fair sessions a streak of 9 or more is likely, one of 12 or more is not.
    EXPECT_NEAR(chanceOfStreakAtLeast(9, 1000), 0.86, 0.01);
    EXPECT_NEAR(chanceOfStreakAtLeast(12, 1000), 0.22, 0.01);
    // Small chances keep their digits (exact values from a count in rational numbers).
    struct Case {
        qint64 length;
        qint64 sessions;
        double chance;
    };
    for (const Case& c :
        {Case {12, 1000, 0.21523956461471097}, Case {40, 1000, 8.7493390275359e-10},
            Case {60, 1000, 8.170547571850758e-16}, Case {200, 230, 1.9913648889155653e-59}}) {
        // The ratio is compared because an absolute tolerance of 1e-12 would accept 0 for a chance
        // near 1e-16. For 200 in 230 the value can be checked by hand: 2⁻¹⁹⁹ for a streak from the
        // start plus 30 later starts of 2⁻²⁰⁰ each make 2⁻¹⁹⁵ ≈ 1.99e-59.
        EXPECT_NEAR(chanceOfStreakAtLeast(c.length, c.sessions) / c.chance, 1.0, 1e-12)
            << c.length << " in " << c.sessions;
    }
}

TEST(StreakCheck, TheRoadKeepsTheNewestStreaksWithTheLastStillGrowing)
{
    const std::vector<Streak> road = of("TTTXTXXXXXXX").road;
    const std::vector<Streak> expected {
        {Outcome::Tai, 3}, {Outcome::Xiu, 1}, {Outcome::Tai, 1}, {Outcome::Xiu, 7}};
    EXPECT_EQ(road, expected);

    std::string alternation;
    // Makes kRoadStreaks + 5 streaks of one. The last index is kRoadStreaks + 4, so the text ends
    // in T only while that constant is even; with an odd one the added TT would start a new streak
    // instead of extending the last.
    for (std::size_t i = 0; i < StreakCheck::kRoadStreaks + 5; ++i) {
        alternation += i % 2 == 0 ? 'T' : 'X';
    }
    alternation += "TT";  // the last streak grows to three
    const StreakCheck longer = of(alternation);
    ASSERT_EQ(longer.road.size(), StreakCheck::kRoadStreaks);
    EXPECT_EQ(longer.road.front(), (Streak {Outcome::Xiu, 1}));  // the first five are gone
    EXPECT_EQ(longer.road.back(), (Streak {Outcome::Tai, 3}));
    // Dropping old streaks from the road must not lower the run count, which covers the whole
    // history.
    EXPECT_EQ(longer.runs, static_cast<qint64>(StreakCheck::kRoadStreaks) + 5);
}

}  // namespace
}  // namespace orvane
