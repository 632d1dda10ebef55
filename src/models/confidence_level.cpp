/*
 * Grades a count by testing the thresholds from the highest down, so their order matters: 50 fails
 * the first test and stops at goodSample.
 */
#include "models/confidence_level.h"

namespace orvane {

ConfidenceLevel confidenceForSimilarCount(qint64 n)
{
    if (n >= 100) {
        return ConfidenceLevel::highSample;
    }
    if (n >= 50) {
        return ConfidenceLevel::goodSample;
    }
    if (n >= 30) {
        return ConfidenceLevel::moderate;
    }
    if (n >= 15) {
        return ConfidenceLevel::low;
    }
    return ConfidenceLevel::notAvailable;
}

}  // namespace orvane
