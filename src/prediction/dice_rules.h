#pragma once

#include <QString>

namespace orvane {

enum class DiceOutcome { tai, xiu };

// Outcome codes as stored and compared everywhere; never translated.
inline const QString kTaiCode = QStringLiteral("TAI");
inline const QString kXiuCode = QStringLiteral("XIU");

class DiceRules {
public:
    DiceRules() = delete;

    // Classified by the total only (triples included): 3-10 is XIU, 11-18 is TAI.
    static DiceOutcome outcomeFromDice(int d1, int d2, int d3);
    static QString codeFromDice(int d1, int d2, int d3);
    static QString code(DiceOutcome outcome);
};

}  // namespace orvane
