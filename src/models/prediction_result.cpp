/*
 * Builds prediction results whose percentages always agree with their flag. The public constructor
 * does the checking and signalOnly() goes through it too; with no setters, a result that exists
 * keeps the rule.
 */
#include "models/prediction_result.h"

#include "utils/errors.h"
#include "utils/number_format.h"

#include <cmath>

namespace orvane {

PredictionResult::PredictionResult(Fields fields) : f_(std::move(fields))
{
    if (f_.hasHistoricalProbability) {
        if (!f_.taiScore || !f_.xiuScore) {
            throw InvalidArgument(QStringLiteral(
                "Historical percentages are required when hasHistoricalProbability is true"));
        }
        const double sum = *f_.taiScore + *f_.xiuScore;
        // The negated <= also rejects a NaN sum, which a plain > 0.05 would let through. 60.02 +
        // 40.02 passes, 60.1 + 40 throws.
        if (!(std::fabs(sum - 100.0) <= 0.05)) {
            throw InvalidArgument(
                QStringLiteral("taiScore + xiuScore must equal 100 when historical probability "
                               "is shown (got %1)")
                    .arg(shortestDecimal(sum)));
        }
    } else if (f_.taiScore || f_.xiuScore) {
        throw InvalidArgument(
            QStringLiteral("Historical percentages must be omitted when data is insufficient"));
    }
}

PredictionResult PredictionResult::signalOnly(QString engineName, FeatureVector features,
    qint64 historicalSampleCount, Outcome signal, double rawScore, bool insufficientSimilarSamples,
    qint64 similarSampleCount)
{
    // taiScore and xiuScore are left out and so stay absent, as the constructor demands when the
    // flag is false.
    return PredictionResult(Fields {
        .signal = signal,
        .rawScore = rawScore,
        .features = std::move(features),
        .confidence = ConfidenceLevel::notAvailable,
        .historicalSampleCount = historicalSampleCount,
        .similarSampleCount = similarSampleCount,
        .engineName = std::move(engineName),
        .hasHistoricalProbability = false,
        .insufficientSimilarSamples = insufficientSimilarSamples,
    });
}

QString PredictionResult::formattedRawScore() const
{
    const QString fixed = fixedHalfAwayFromZero(f_.rawScore, 2);
    // The unrounded score decides the sign, so 0.001 still gets a "+".
    return f_.rawScore > 0 ? QLatin1Char('+') + fixed : fixed;
}

}  // namespace orvane
