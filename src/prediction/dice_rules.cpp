/*
 * Splits three dice at a total of 11 and maps the outcome to its stored code; codeFromDice chains
 * both steps.
 */
#include "prediction/dice_rules.h"

namespace orvane {

DiceOutcome DiceRules::outcomeFromDice(int d1, int d2, int d3)
{
    return d1 + d2 + d3 >= 11 ? DiceOutcome::tai : DiceOutcome::xiu;
}

QString DiceRules::codeFromDice(int d1, int d2, int d3)
{
    return code(outcomeFromDice(d1, d2, d3));
}

QString DiceRules::code(DiceOutcome outcome)
{
    return outcome == DiceOutcome::tai ? kTaiCode : kXiuCode;
}

}  // namespace orvane
