#pragma once

#include "models/outcome.h"

#include <QString>

namespace orvane {

class DiceRules {
public:
    DiceRules() = delete;

    // Classified by the total only (triples included): 3-10 is XIU, 11-18 is TAI.
    static Outcome outcomeFromDice(int d1, int d2, int d3);
    // The outcome's stored code.
    static QString codeFromDice(int d1, int d2, int d3);
};

}  // namespace orvane
