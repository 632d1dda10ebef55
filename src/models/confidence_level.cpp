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

QString confidenceLevelName(ConfidenceLevel level)
{
    switch (level) {
    case ConfidenceLevel::notAvailable:
        return QStringLiteral("notAvailable");
    case ConfidenceLevel::low:
        return QStringLiteral("low");
    case ConfidenceLevel::moderate:
        return QStringLiteral("moderate");
    case ConfidenceLevel::goodSample:
        return QStringLiteral("goodSample");
    case ConfidenceLevel::highSample:
        return QStringLiteral("highSample");
    }
    Q_UNREACHABLE();
}

}  // namespace orvane
