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

// An analysis of `id` given a historical TAI percentage of `taiPercent`, completed with a TAI
// (5-4-3) or a XIU (1-2-3) half a minute after `createdAt`.
inline SessionRecord historicalSession(
    const char* id, double taiPercent, bool cameOutTai, LocalDateTime createdAt)
{
    const SessionInput input(QString::fromLatin1(id), 3, 3, 4);
    PredictionResult::Fields fields {.signal = taiPercent >= 50.0 ? Outcome::Tai : Outcome::Xiu,
        .taiScore = taiPercent,
        .xiuScore = 100.0 - taiPercent,
        .confidence = ConfidenceLevel::moderate,
        .historicalSampleCount = 60,
        .similarSampleCount = 40,
        .engineName = QStringLiteral("HistoricalPatternEngine"),
        .hasHistoricalProbability = true};
    const int a = cameOutTai ? 5 : 1;
    const int b = cameOutTai ? 4 : 2;
    return SessionRecord::ofPrediction(input, PredictionResult(fields), createdAt)
        .copyWith({a, b, 3, a + b + 3, DiceRules::codeFromDice(a, b, 3),
            LocalDateTime(createdAt.year(), createdAt.month(), createdAt.day(), createdAt.hour(),
                createdAt.minute(), 30)});
}

// Minutes after 2025-03-14 09:00 with a microsecond part.
inline LocalDateTime minute(int m, int microsecond = 0)
{
    return LocalDateTime(2025, 3, 14, 9 + m / 60, m % 60, 0, microsecond);
}

}  // namespace orvane::test
