#pragma once

#include "prediction/feature_engine.h"
#include "prediction/prediction_engine.h"

namespace orvane {

// The experimental signal: a fixed weighted sum of the features, TAI when positive. Stateless.
class BaseFormulaEngine final : public PredictionEngine {
public:
    static inline const QString kEngineName = QStringLiteral("BaseFormulaEngine");

    // The 24 terms summed in a fixed order (the order decides the last bits); never zero.
    static double computeRawScore(const FeatureVector& features);
    static Outcome signalFor(double rawScore);

    PredictionResult predict(const SessionInput& input) const override;

private:
    FeatureEngine featureEngine_;
};

}  // namespace orvane
