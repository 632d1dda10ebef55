#pragma once

#include "prediction/completed_session_source.h"
#include "prediction/feature_engine.h"
#include "prediction/labelled_index.h"
#include "prediction/prediction_engine.h"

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
    // The same from the index of the store's labelled sessions instead of a scan of the store:
    // the same result, bit for bit, and the same error.
    PredictionResult predict(const SessionInput& input, const LabelledIndex& index) const;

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
    // The vote over the candidates within reach, once enough sessions are completed.
    PredictionResult vote(const FeatureVector& features, double rawScore, qint64 completed,
        const std::exception_ptr& firstError, std::vector<Neighbor> candidates) const;

    const CompletedSessionSource& repository_;
    FeatureEngine featureEngine_;
    HistoricalEngineParameters parameters_;
};

}  // namespace orvane
