#pragma once

#include <QString>

namespace orvane {

// The shortest decimal text that reads back as the same double (100.1, -0.9450000000000001).
QString shortestDecimal(double value);

// `value` with exactly `decimals` decimals, rounded from the exact binary value with halves away
// from zero (0.125 -> "0.13"). printf rounds halves to even, hence this helper. A negative value
// keeps its sign even when it rounds to zero (-0.001 -> "-0.00").
QString fixedHalfAwayFromZero(double value, int decimals);

}  // namespace orvane
