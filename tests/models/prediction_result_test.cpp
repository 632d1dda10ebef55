/*
 * Checks the rules a prediction result enforces when built, the shape of a result that carries a
 * signal without percentages, the text of its raw score and the sample counts that separate
 * confidence levels. Percentages and the historical flag belong together: with the flag both
 * scores must be present and add up to about 100, without it neither may be set. A violation
 * throws InvalidArgument, and its message is compared word for word.
 */
#include "models/prediction_result.h"

#include "support/printers.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Fields that are consistent apart from the two scores, so a case varies just what it tests. The
// 35 similar samples match the moderate level, which covers 30 to 49.
PredictionResult::Fields historical(std::optional<double> tai, std::optional<double> xiu)
{
    return {.signal = Outcome::Tai,
        .rawScore = 0.5,
        .taiScore = tai,
        .xiuScore = xiu,
        .confidence = ConfidenceLevel::moderate,
        .historicalSampleCount = 80,
        .similarSampleCount = 35,
        .engineName = QStringLiteral("HistoricalPatternEngine"),
        .hasHistoricalProbability = true};
}

TEST(PredictionResult, ConstructorChecksInOrder)
{
    // Clears the flag and leaves the scores alone, which is how a case can combine a missing
    // history with a leftover percentage.
    auto withoutHistory = [](PredictionResult::Fields f) {
        f.hasHistoricalProbability = false;
        return f;
    };
    struct Case {
        const char* label;
        PredictionResult::Fields fields;
        const char* what;  // nullptr: accepted
    };
    // The sum has a tolerance: 57.5 + 42.55 = 100.05 passes, while 57.5 + 42.6 = 100.1 is refused.
    // With one score absent there is no sum to test, and the message is about the missing
    // percentage instead.
    const Case cases[] = {
        {"57.5 + 42.5", historical(57.5, 42.5), nullptr},
        {"57.5 + 42.55", historical(57.5, 42.55), nullptr},
        {"57.5 + 42.6", historical(57.5, 42.6),
            "Invalid argument: taiScore + xiuScore must equal 100 when historical probability is "
            "shown (got 100.1)"},
        {"xiu absent", historical(57.5, std::nullopt),
            "Invalid argument: Historical percentages are required when hasHistoricalProbability "
            "is true"},
        {"no history, tai present", withoutHistory(historical(57.5, std::nullopt)),
            "Invalid argument: Historical percentages must be omitted when data is insufficient"},
        {"no history, none present", withoutHistory(historical(std::nullopt, std::nullopt)),
            nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.what == nullptr) {
            // Compares optionals, so the accepted case without history also proves that the score
            // stays empty rather than turning into 0.
            EXPECT_EQ(PredictionResult(c.fields).taiScore(), c.fields.taiScore);
            continue;
        }
        // A plain try block is used because the message is checked too. ADD_FAILURE is reached
        // when the constructor returns normally; an exception of another type leaves the test body
        // and fails it.
        try {
            PredictionResult {c.fields};
            ADD_FAILURE() << "accepted";
        } catch (const InvalidArgument& error) {
            EXPECT_STREQ(error.what(), c.what);
        }
    }
}

TEST(PredictionResult, SignalOnlyHasNoHistoricalProbability)
{
    // The last two arguments are the insufficient-samples flag and the similar count; 120 is the
    // historical count. The signal and score survive, but confidence is notAvailable and both
    // percentages are empty.
    const PredictionResult result
        = PredictionResult::signalOnly(QStringLiteral("HistoricalPatternEngine"), FeatureVector(),
            120, Outcome::Xiu, -0.2, true, 9);
    EXPECT_EQ(result.signal(), Outcome::Xiu);
    EXPECT_EQ(result.rawScore(), -0.2);
    EXPECT_EQ(result.confidence(), ConfidenceLevel::notAvailable);
    EXPECT_FALSE(result.hasHistoricalProbability());
    EXPECT_FALSE(result.taiScore().has_value());
    EXPECT_FALSE(result.xiuScore().has_value());
    EXPECT_EQ(result.historicalSampleCount(), 120);
    EXPECT_EQ(result.similarSampleCount(), 9);
    EXPECT_TRUE(result.insufficientSimilarSamples());
}

TEST(PredictionResult, FormattedRawScore)
{
    // Rounding works on the exact value of the double. The double for 1.505 lies slightly below
    // the tie and gives 1.50, while 0.125 is an exact tie and goes away from zero to 0.13, where
    // rounding half to even would give 0.12. The sign is that of the unrounded score, hence
    // "-0.00" and "+0.00".
    const std::pair<double, const char*> cases[] = {
        {-0.9450000000000001, "-0.95"},
        {5.364999999999999, "+5.36"},
        {-1.505, "-1.50"},
        {-0.001, "-0.00"},
        {0.001, "+0.00"},
        {1.5, "+1.50"},
        {0.125, "+0.13"},
        {-0.125, "-0.13"},
        {9.999, "+10.00"},
    };
    for (const auto& [score, text] : cases) {
        SCOPED_TRACE(text);
        // Keeps the signal in line with the sign of the score, so that no row pairs a negative
        // score with Tai.
        const Outcome signal = score > 0 ? Outcome::Tai : Outcome::Xiu;
        EXPECT_EQ(PredictionResult::signalOnly(QString(), FeatureVector(), 0, signal, score)
                      .formattedRawScore(),
            QString::fromLatin1(text));
    }
}

TEST(ConfidenceLevel, BoundsOfSimilarCounts)
{
    // Lists both ends of the bounded levels, so moving a limit by one fails a row: 14 is still
    // notAvailable and 15 already low, 99 is goodSample and 100 highSample.
    const std::pair<qint64, ConfidenceLevel> cases[] = {
        {0, ConfidenceLevel::notAvailable},
        {14, ConfidenceLevel::notAvailable},
        {15, ConfidenceLevel::low},
        {29, ConfidenceLevel::low},
        {30, ConfidenceLevel::moderate},
        {49, ConfidenceLevel::moderate},
        {50, ConfidenceLevel::goodSample},
        {99, ConfidenceLevel::goodSample},
        {100, ConfidenceLevel::highSample},
        {100000, ConfidenceLevel::highSample},
    };
    for (const auto& [n, level] : cases) {
        EXPECT_EQ(confidenceForSimilarCount(n), level) << n;
    }
}

}  // namespace
}  // namespace orvane
