#pragma once

#include "prediction/base_formula_engine.h"
#include "prediction/completed_session_source.h"

#include <utility>
#include <vector>

namespace orvane {

// How much history the historical engine needs and how far it looks.
struct HistoricalEngineParameters {
    // Completed sessions before any probability is given.
    qint64 minimumCompletedSessions = 50;
    // Neighbours within reach before the probability counts as informed.
    qint64 minimumSimilarSamples = 15;
    // The vote's size (every neighbour tied with the last one included).
    qint64 maxNeighbors = 40;
    // The farthest a neighbour may be.
    double maxDistance = 7.5;
};

// The base signal plus, once enough sessions carry their actual result, a TAI/XIU probability
// from the nearest stored sessions: distance-weighted vote with Laplace smoothing.
class HistoricalPatternEngine final : public PredictionEngine {
public:
    static inline const QString kEngineName = QStringLiteral("HistoricalPatternEngine");

    explicit HistoricalPatternEngine(
        const CompletedSessionSource& repository, HistoricalEngineParameters parameters = {});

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

private:
    // Stored features, or rebuilt from the row's ID and dice when none were stored.
    FeatureVector featuresOf(const CompletedSession& row) const;

    const CompletedSessionSource& repository_;
    BaseFormulaEngine baseEngine_;
    FeatureEngine featureEngine_;
    HistoricalEngineParameters parameters_;
};

}  // namespace orvane
