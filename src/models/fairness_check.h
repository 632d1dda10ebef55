#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

namespace orvane {

// One chi-square goodness-of-fit test of observed counts against what fair dice would give.
struct FairnessTest {
    std::vector<qint64> observed;
    std::vector<double> expected;
    double chiSquare = 0.0;
    int degreesOfFreedom = 0;
    double pValue = 1.0;
    // Completed sessions still needed before every expected count reaches
    // FairnessCheck::kMinimumExpected (the test's usual condition); 0 once it does.
    qint64 moreNeeded = 0;

    bool judged() const { return moreNeeded == 0; }
    // Judged, and less likely than FairnessCheck::kUnlikely with fair dice.
    bool unlikelyFair() const;

    bool operator==(const FairnessTest&) const = default;
};

// Whether the recorded dice look fair: the faces (1 to 6, over all three dice; 5 degrees of
// freedom) and the totals (3 to 18, each as likely as its share of the 216 outcomes; 15 degrees
// of freedom).
struct FairnessCheck {
    static constexpr double kUnlikely = 0.01;
    static constexpr double kMinimumExpected = 5.0;

    qint64 sessions = 0;
    FairnessTest faces;
    FairnessTest totals;

    static FairnessCheck of(
        const std::array<qint64, 6>& faceCounts, const std::array<qint64, 16>& totalCounts);
    // How many of the 216 outcomes of three dice make each total from 3 to 18.
    static const std::array<int, 16>& waysToMakeTotal();

    bool operator==(const FairnessCheck&) const = default;
};

// The probability of a chi-square statistic at least this large with fair dice.
double chiSquarePValue(double chiSquare, int degreesOfFreedom);

}  // namespace orvane
