/*
 * Splits the total at 11: dice 4, 3, 3 make 10, Xiu; 4, 4, 3 make 11, Tai.
 */
#include "models/dice_rules.h"

namespace orvane {

Outcome DiceRules::outcomeFromDice(int d1, int d2, int d3)
{
    return d1 + d2 + d3 >= 11 ? Outcome::Tai : Outcome::Xiu;
}

QString DiceRules::codeFromDice(int d1, int d2, int d3)
{
    return outcomeCode(outcomeFromDice(d1, d2, d3));
}

}  // namespace orvane
