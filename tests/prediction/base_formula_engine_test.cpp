#include "prediction/base_formula_engine.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(BaseFormulaEngine, GoldenScoresDependOnTheSummationOrder)
{
    struct Case {
        const char* id;
        int d1, d2, d3;
        double rawScore;
        const char* shown;
        const char* signal;
    };
    const Case cases[] = {
        {"98765432109876543210", 2, 5, 3, -0.9450000000000001, "-0.95", "XIU"},
        // The exact decimal sum is 5.365; another order gives 5.365000000000002 ("+5.37").
        {"7", 6, 6, 6, 5.364999999999999, "+5.36", "TAI"},
        {"42", 1, 2, 3, -1.505, "-1.50", "XIU"},
    };
    const BaseFormulaEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const PredictionResult result
            = engine.predict(SessionInput(QString::fromLatin1(c.id), c.d1, c.d2, c.d3));
        EXPECT_EQ(result.rawScore(), c.rawScore);
        EXPECT_EQ(result.formattedRawScore(), QString::fromLatin1(c.shown));
        EXPECT_EQ(outcomeCode(result.signal()), QString::fromLatin1(c.signal));
        EXPECT_EQ(result.engineName(), QStringLiteral("BaseFormulaEngine"));
        EXPECT_EQ(result.features().sessionId(), QString::fromLatin1(c.id));
        EXPECT_EQ(result.historicalSampleCount(), 0);
        EXPECT_EQ(result.similarSampleCount(), 0);
        EXPECT_FALSE(result.hasHistoricalProbability());
        EXPECT_FALSE(result.insufficientSimilarSamples());
        EXPECT_FALSE(result.taiScore().has_value());
    }
}

// With integer features the exact sum is never zero (term 4 is an odd multiple of 0.005, every
// other term an even one), so an exact zero needs two huge opposite terms that swallow the
// small ones in between.
FeatureVector cancellingTerms(qint64 diceTotal)
{
    constexpr qint64 kHuge = qint64 {1} << 59;
    return FeatureVector(FeatureVector::Fields {
        .digitSum = 4,  // first term 0
        .lastDigit = kHuge,
        .d1 = 3,
        .d2 = 3,
        .d3 = 4,
        .diceTotal = diceTotal,
        .diceParityPattern = QStringLiteral("OOE"),
        .interactD3Mod6 = kHuge - 2,  // the same magnitude, opposite sign
        .interactTotalMod9 = 4,  // last term 0
    });
}

TEST(BaseFormulaEngine, ExactZeroLeansByTheDiceTotal)
{
    EXPECT_EQ(BaseFormulaEngine::computeRawScore(cancellingTerms(10)), -0.001);
    EXPECT_EQ(BaseFormulaEngine::computeRawScore(cancellingTerms(3)), -0.001);
    EXPECT_EQ(BaseFormulaEngine::computeRawScore(cancellingTerms(11)), 0.001);
    EXPECT_EQ(BaseFormulaEngine::computeRawScore(cancellingTerms(18)), 0.001);
    EXPECT_EQ(BaseFormulaEngine::signalFor(-0.001), Outcome::Xiu);
    EXPECT_EQ(BaseFormulaEngine::signalFor(0.001), Outcome::Tai);
}

}  // namespace
}  // namespace orvane
