#pragma once

#include "models/confidence_level.h"
#include "models/feature_vector.h"
#include "models/outcome.h"

#include <QString>

#include <optional>

namespace orvane {

// What an engine returns for one analysis: the signal with its raw score and, only when there
// was enough similar evidence, historical TAI/XIU percentages with a confidence level.
class PredictionResult {
public:
    struct Fields {
        Outcome signal = Outcome::Tai;
        double rawScore = 0.0;
        FeatureVector features {};
        std::optional<double> taiScore {};
        std::optional<double> xiuScore {};
        ConfidenceLevel confidence = ConfidenceLevel::notAvailable;
        qint64 historicalSampleCount = 0;
        qint64 similarSampleCount = 0;
        QString engineName {};
        bool hasHistoricalProbability = false;
        bool insufficientSimilarSamples = false;

        bool operator==(const Fields&) const = default;
    };

    // Throws InvalidArgument when the percentages do not match hasHistoricalProbability (both
    // present and summing to 100 +- 0.05, or both absent).
    explicit PredictionResult(Fields fields);

    // A result without historical probability.
    static PredictionResult signalOnly(QString engineName, FeatureVector features,
        qint64 historicalSampleCount, Outcome signal, double rawScore,
        bool insufficientSimilarSamples = false, qint64 similarSampleCount = 0);

    Outcome signal() const { return f_.signal; }
    double rawScore() const { return f_.rawScore; }
    const FeatureVector& features() const { return f_.features; }
    std::optional<double> taiScore() const { return f_.taiScore; }
    std::optional<double> xiuScore() const { return f_.xiuScore; }
    ConfidenceLevel confidence() const { return f_.confidence; }
    qint64 historicalSampleCount() const { return f_.historicalSampleCount; }
    qint64 similarSampleCount() const { return f_.similarSampleCount; }
    const QString& engineName() const { return f_.engineName; }
    bool hasHistoricalProbability() const { return f_.hasHistoricalProbability; }
    bool insufficientSimilarSamples() const { return f_.insufficientSimilarSamples; }

    // Two decimals, halves away from zero, "+" before a positive score: "+5.36", "-0.00".
    QString formattedRawScore() const;

    bool operator==(const PredictionResult&) const = default;

private:
    Fields f_;
};

}  // namespace orvane
