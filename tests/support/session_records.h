#pragma once

#include "models/dice_rules.h"
#include "models/session_record.h"
#include "prediction/base_formula_engine.h"

namespace orvane::test {

// A record as the program stores an analysis: the base prediction of `id` with dice a-b-c,
// analysed at `createdAt`.
inline SessionRecord analysedSession(const char* id, int a, int b, int c, LocalDateTime createdAt)
{
    const SessionInput input(QString::fromLatin1(id), a, b, c);
    return SessionRecord::ofPrediction(input, BaseFormulaEngine().predict(input), createdAt);
}

// Minutes after 2025-03-14 09:00 with a microsecond part.
inline LocalDateTime minute(int m, int microsecond = 0)
{
    return LocalDateTime(2025, 3, 14, 9 + m / 60, m % 60, 0, microsecond);
}

}  // namespace orvane::test
