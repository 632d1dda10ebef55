#pragma once

#include "models/feature_vector.h"

#include <QString>

#include <ostream>

// Readable GoogleTest failure messages for our value types.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace orvane {
inline void PrintTo(const FeatureVector& features, std::ostream* os)
{
    *os << features.toJsonString();
}
}  // namespace orvane
