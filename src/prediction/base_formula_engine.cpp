/*
 * Turns one session into a signal: predict extracts the features, adds up fixed-weight terms into
 * a double and reads the outcome off its sign. The scoring and sign steps are static and hold no
 * state, so the historical engine calls them directly and gets the same score for the same
 * features.
 */
#include "prediction/base_formula_engine.h"

#include "models/dice_rules.h"

namespace orvane {

namespace {

// The remainder keeps the sign of the dividend in C++, so m is added and reduced again: -5 by 9
// gives -5, then 4. m must be positive.
qint64 euclideanMod(qint64 value, qint64 m)
{
    return (value % m + m) % m;
}

double d(qint64 value)
{
    return static_cast<double>(value);
}

}  // namespace

double BaseFormulaEngine::computeRawScore(const FeatureVector& f)
{
    // One term at a time, left to right: each term is (feature - constant) * weight in double.
    double sum = 0.0;
    sum += (d(euclideanMod(f.digitSum(), 9) - 4)) * 0.12;
    sum += (d(f.lastDigit()) - 4.5) * 0.18;
    sum += (d(euclideanMod(f.last2Digits(), 10)) - 4.5) * 0.08;
    sum += (d(euclideanMod(f.last3Digits(), 10)) - 4.5) * 0.05;
    sum += f.mod2() == 0 ? 0.35 : -0.35;
    sum += f.mod3() == 0 ? 0.22 : -0.22;
    sum += f.mod5() <= 2 ? 0.15 : -0.15;
    sum += (2.5 - d(f.mod6())) * 0.12;
    sum += (3.0 - d(f.mod7())) * 0.08;
    sum += (4.0 - d(f.mod9())) * 0.06;
    sum += f.mod10() <= 4 ? 0.2 : -0.2;
    sum += (d(f.d1()) - 3.5) * 0.16;
    sum += (d(f.d2()) - 3.5) * 0.22;
    sum += (d(f.d3()) - 3.5) * 0.28;
    sum += (d(f.diceTotal()) - 10.5) * 0.2;
    sum += (d(f.weightedDice()) - 21.0) * 0.04;
    sum += d(f.difference12()) * 0.06;
    sum += d(f.difference23()) * 0.08;
    sum += f.orderedDiceCode() % 2 == 0 ? 0.25 : -0.25;
    sum += f.diceParityPattern().contains(QLatin1Char('O')) ? -0.1 : 0.1;
    sum += (2.5 - d(f.interactD1Mod6())) * 0.14;
    sum += (2.5 - d(f.interactD2Mod6())) * 0.16;
    sum += (2.5 - d(f.interactD3Mod6())) * 0.18;
    sum += (4.0 - d(f.interactTotalMod9())) * 0.07;

    // No ties: an exact zero (either sign) leans by the dice total.
    if (sum == 0.0) {
        // A dice total of 10 leans to XIU and 11 to TAI, the same split as DiceRules uses.
        return f.diceTotal() < 11 ? -0.001 : 0.001;
    }
    return sum;
}

Outcome BaseFormulaEngine::signalFor(double rawScore)
{
    return rawScore > 0 ? Outcome::Tai : Outcome::Xiu;
}

PredictionResult BaseFormulaEngine::predict(const SessionInput& input) const
{
    FeatureVector features = featureEngine_.extract(input);
    const double rawScore = computeRawScore(features);
    // The score has to be computed before this line, because the features are moved into the
    // result.
    return PredictionResult::signalOnly(
        kEngineName, std::move(features), 0, signalFor(rawScore), rawScore);
}

}  // namespace orvane
