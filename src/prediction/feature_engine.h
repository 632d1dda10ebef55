#pragma once

#include "models/feature_vector.h"
#include "models/session_input.h"

#include <QString>

namespace orvane {

// Stateless: turns a session input into its 25 features. Remainders of the ID are exact for
// any length (computed digit by digit), never of a wrapped 64-bit value.
class FeatureEngine {
public:
    // Throws FormatError when the ID is not a run of ASCII digits (the checking constructor of
    // SessionInput rules that out).
    FeatureVector extract(const SessionInput& input) const;

    // Sum of the decimal digit characters; anything else adds nothing.
    static qint64 digitSum(const QString& text);
    // The last n characters (or the whole text) read as a decimal number; "" gives 0.
    static qint64 lastDigits(const QString& text, int n);
    // The Euclidean remainder of the decimal number `value` by a positive m.
    static qint64 modulo(const QString& value, qint64 m);
    // "O" for an odd die, "E" for an even one, in dice order.
    static QString parityPattern(qint64 d1, qint64 d2, qint64 d3);
};

}  // namespace orvane
