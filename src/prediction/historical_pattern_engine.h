#pragma once

#include "prediction/base_formula_engine.h"
#include "prediction/completed_session_source.h"

#include <utility>
#include <vector>

namespace orvane {

// The base signal plus, once enough sessions carry their actual result, a TAI/XIU probability
// from the nearest stored sessions: distance-weighted vote with Laplace smoothing.
class HistoricalPatternEngine final : public PredictionEngine {
public:
    static inline const QString kEngineName = QStringLiteral("HistoricalPatternEngine");

    HistoricalPatternEngine(const CompletedSessionSource& repository,
        qint64 minimumCompletedSessions, qint64 minimumSimilarSamples, qint64 maxNeighbors,
        double maxDistance);

    // Throws whatever stops it: a store error, stored features that do not decode, a stored
    // row whose ID or dice fail the input checks.
    PredictionResult predict(const SessionInput& input) const override;

    // Weighted L1 distance plus mismatch penalties, summed in a fixed order.
    static double similarityDistance(const FeatureVector& current, const QString& currentPrevResult,
        const FeatureVector& other, const QString& otherPrevResult, double currentRawScore,
        double otherRawScore);

    // (TAI %, XIU %) with one decimal each, adding up to 100.
    static std::pair<double, double> percentagesFromTaiProbability(double q);

    struct Neighbor {
        double distance = 0.0;
        bool tai = false;
    };
    // From neighbours sorted by ascending distance: those within maxDistance, cut after the
    // maxNeighbors-th with every neighbour tied with it kept.
    std::vector<Neighbor> selectNearestNeighbors(std::vector<Neighbor> sorted) const;

    qint64 minimumCompletedSessions() const { return minimumCompletedSessions_; }
    qint64 minimumSimilarSamples() const { return minimumSimilarSamples_; }
    qint64 maxNeighbors() const { return maxNeighbors_; }
    double maxDistance() const { return maxDistance_; }

private:
    // Stored features, or rebuilt from the row's ID and dice when none were stored.
    FeatureVector featuresOf(const CompletedSession& row) const;

    const CompletedSessionSource& repository_;
    BaseFormulaEngine baseEngine_;
    FeatureEngine featureEngine_;
    qint64 minimumCompletedSessions_;
    qint64 minimumSimilarSamples_;
    qint64 maxNeighbors_;
    double maxDistance_;
};

}  // namespace orvane
