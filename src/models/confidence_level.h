#pragma once

#include <QString>

namespace orvane {

// How much similar historical evidence stands behind the percentages, least to most.
enum class ConfidenceLevel { notAvailable, low, moderate, goodSample, highSample };

// Grade for n selected similar sessions: <15, 15-29, 30-49, 50-99, 100+.
ConfidenceLevel confidenceForSimilarCount(qint64 n);

}  // namespace orvane
